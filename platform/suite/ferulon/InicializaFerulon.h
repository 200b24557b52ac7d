// The start-up of the suite's grid library: the grid window class
// ("GXWND") that dialog templates name is registered, so a dialog holding
// a grid control can be made before any grid object exists. Any number of
// calls, from any thread.
//
//   CDlgCompensacao::CDlgCompensacao(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }
#pragma once

void InicializaFerulon();
