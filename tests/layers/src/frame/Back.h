// Reaches out through "..".
#include "../aids/Hint.h"
