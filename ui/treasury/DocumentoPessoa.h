// The CPF or CNPJ field of the cheque dialogs: the mask, check and label of
// an individual ("CPF:") or a company ("CNPJ:"), the text cleared.
//
//   MostraDocumentoPessoa(m_cpfCnpj, GetDlgItem(2369), juridica);
#pragma once

#include "ferulon/CQVEditMascara.h"
#include "mfc/CWnd.h"

void MostraDocumentoPessoa(CQVEditMascara& documento, CWnd* rotulo, bool juridica);
