// A file in no layer folder.
