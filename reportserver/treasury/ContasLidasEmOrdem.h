// ContasLidasEmOrdem: the classification texts of the entries a report
// prints, asked of the treasury server in key order (month, number) before
// the report prints them in an order of its own. The server reads ahead only
// for keys asked in ascending order; asked by account and date, every jump
// back made it read alone or read blocks in vain.
//
//   ContasLidasEmOrdem contas(ORIGEM);
//   contas.LeEmOrdem(*m_pTesouraria, chaves);   // any order, repeats
//   BSTR texto = nullptr;                       // owned by `contas`
//   HRESULT hr = contas.Busca(*m_pTesouraria, mesAno, numero, texto);
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class ContasLidasEmOrdem {
 public:
  // An entry's key in the server's order.
  using Chave = std::pair<WORD, LONG>;  // month, number

  explicit ContasLidasEmOrdem(LONG origem) : m_origem(origem) {}

  // Asks each key's text once, in key order, up to the first failed call
  // (kept, so that the entry's turn answers it).
  void LeEmOrdem(IQVZR_Tesouraria& tesouraria, std::vector<Chave> chaves);

  // What the server answered for the key, asked now when it was not read
  // ahead; `texto` stays owned by this object (null when the server gave
  // none).
  HRESULT Busca(IQVZR_Tesouraria& tesouraria, WORD mesAno, LONG numero, BSTR& texto);

 private:
  struct Resposta {
    HRESULT resultado = S_OK;
    BstrPtr texto;
  };

  const Resposta& Pede(IQVZR_Tesouraria& tesouraria, const Chave& chave);

  const LONG m_origem;
  std::map<Chave, Resposta> m_respostas;
};
