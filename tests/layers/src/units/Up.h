// Reaches up.
#include "frame/Phase.h"
  #  include <skills/Strike.h>
