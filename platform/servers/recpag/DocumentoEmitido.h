// The fields of an issued borderô or authorisation (tagREG_LISTAPS, 46
// bytes) that the receivables/payables server reads or fills.
//
//   const DWORD identificador = CampoDocumento<DWORD>(documento, DOCUMENTO_IDENTIFICADOR);
//   GravaCampoDocumento<BYTE>(documento, DOCUMENTO_TIPO, 3);
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>

#include "servers/interfaces/RegistrosRecPag.h"

constexpr std::size_t DOCUMENTO_IDENTIFICADOR = 0;  // DWORD, given by the server
constexpr std::size_t DOCUMENTO_NUMERO = 4;         // LONG, the borderô or authorisation number
constexpr std::size_t DOCUMENTO_QUANTIDADE = 12;    // WORD, items of the document
constexpr std::size_t DOCUMENTO_ORIGEM = 29;        // BYTE, what the items are
constexpr std::size_t DOCUMENTO_TIPO = 30;          // BYTE, 1 borderô, 2 and 3 authorisations
// The description, other-information and layout texts.
constexpr std::array<std::size_t, 3> DOCUMENTO_TEXTOS{14, 18, 22};

template <class T>
T CampoDocumento(const tagREG_LISTAPS& documento, std::size_t posicao)
{
  T valor;
  std::memcpy(&valor, documento.bytes + posicao, sizeof valor);
  return valor;
}

template <class T>
void GravaCampoDocumento(tagREG_LISTAPS& documento, std::size_t posicao, T valor)
{
  std::memcpy(documento.bytes + posicao, &valor, sizeof valor);
}

// Frees the texts of documents that were read and not handed out.
inline void LiberaTextosDocumentos(std::span<tagREG_LISTAPS> documentos)
{
  for (tagREG_LISTAPS& documento : documentos)
    for (const std::size_t posicao : DOCUMENTO_TEXTOS) {
      BstrSlot texto = CampoDocumento<BstrSlot>(documento, posicao);
      texto.Libera();
      GravaCampoDocumento(documento, posicao, BstrSlot{});
    }
}
