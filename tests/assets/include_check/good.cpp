#include "foundation/text/X.h"
#include "engine/core/Log.h"
