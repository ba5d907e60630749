// Fine: its own folder, lower layers, a file beside it, a system header.
#include "units/Roster.h"
#include "frame/Phase.h"
#include "platform/Log.h"
#include "Roster.h"
#include <vector>
// #include "screens/Menu.h" is a comment, not an include
