// Reaches sideways, to a layer on its own step.
#include "audio/Sound.h"
