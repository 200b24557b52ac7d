// The Outlook Express accounts of the current user, read from its registry
// keys (never written).
//
//   CStringArray chaves;
//   ListaContasOutlook(chaves);                  // "00000001", ...
//   CConfigEmail conta = LeContaOutlook(chaves[0]);
#pragma once

#include "framework/email/ConfigEmail.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"

// An account key: eight decimal digits and the terminator.
constexpr int TAMANHO_CHAVE_CONTA = 9;

// The subkeys of the accounts whose names are exactly eight decimal digits.
void ListaContasOutlook(CStringArray& chaves);
// Name, address, server and, when the account authenticates, its user
// (type 1, empty password); the confirmation flag of the identity.
CConfigEmail LeContaOutlook(const char* chave);
// The identity asks for read confirmations; false when anything is missing.
bool LeConfirmacaoOutlook();
// The identity's store folder, environment variables expanded; empty when
// the identities cannot be read.
CString LePastaOutlook();
