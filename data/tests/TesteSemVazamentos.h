// A test fixture whose every test ends with as many live BSTRs and handles
// as it started with.
//
//   class CGrupoBaixasTest : public TesteSemVazamentos {};
#pragma once

#include <gtest/gtest.h>

#include "com/Handles.h"
#include "com/OleAuto.h"

class TesteSemVazamentos : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_bstrs = BstrsVivos();
    m_handles = TabelaHandles::Vivos();
  }
  void TearDown() override
  {
    EXPECT_EQ(BstrsVivos(), m_bstrs) << "BSTR leaked or freed twice";
    EXPECT_EQ(TabelaHandles::Vivos(), m_handles) << "handle leaked or ended twice";
  }

private:
  LONG m_bstrs = 0;
  LONG m_handles = 0;
};
