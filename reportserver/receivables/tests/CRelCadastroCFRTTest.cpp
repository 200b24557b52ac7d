#include "reportserver/receivables/CRelCadastroCFRT.h"

#include <gtest/gtest.h>
