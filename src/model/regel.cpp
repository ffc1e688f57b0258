#include "model/regel.h"
