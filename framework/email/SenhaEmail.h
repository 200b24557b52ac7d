// The stored form of the e-mail password: encrypted with AES-256-GCM under
// a random key of the user's own, kept in "travessol/email.chave" of the
// user's settings folder ($XDG_CONFIG_HOME, else $HOME/.config), made on
// first use with mode 0600; then Base64 in one line.
//
//   CString guardada = CodificaSenha("segredo");
//   CString senha = DecodificaSenha(guardada);      // "segredo"
#pragma once

#include "mfc/CString.h"

// Empty for an empty password, or when the key cannot be made or read.
[[nodiscard]] CString CodificaSenha(const char* senha);
// Empty for an empty text, or when the text does not decrypt under the key
// (another user's key, a changed value, an older form).
[[nodiscard]] CString DecodificaSenha(const char* guardada);
