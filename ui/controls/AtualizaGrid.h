// The refresh message of the module's grids and its bits belong to the
// suite's grid bases.
#pragma once

#include "ferulon/AtualizaGrid.h"
