#include "../../services/state/State.h"
