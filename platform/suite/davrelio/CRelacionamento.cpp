/*
 * Loads all of a company's relationships into memory once, so that later checks are map lookups
 * that never touch the store. The factors are a snapshot: changes in the store are seen only after
 * another Inicializa.
 */
#include "davrelio/CRelacionamento.h"

#include "davrelio/LeituraDoArmazem.h"
#include "servers/plano/ArmazemPlano.h"

HRESULT CRelacionamento::Inicializa(const CString& empresa)
{
  fatores_.clear();
  const HRESULT hr = LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    // The key is classification plus `chave`; if a pair occurs twice, the later factor replaces
    // the earlier one.
    for (const Relacionamento& relacionamento :
         ArmazemPlano(db, std::string(static_cast<const char*>(empresa))).LeRelacionamentos())
      fatores_[{relacionamento.classificacao, relacionamento.chave}] = relacionamento.fator;
    return S_OK;
  });
  // A failed read must not leave a partly filled map behind.
  if (hr != S_OK)
    fatores_.clear();
  return hr;
}

int CRelacionamento::VerificaRelacionamento(const CString& classificacao, WORD chave, WORD /*chave2*/) const
{
  const auto encontrado = fatores_.find({std::string(static_cast<const char*>(classificacao)), chave});
  // A pair that was not loaded gives 0, which the caller cannot tell from a stored factor of 0.
  return encontrado == fatores_.end() ? 0 : encontrado->second;
}

int CRelacionamento::VerificaRelacionamento(const CString& classificacao, WORD chave, WORD chave2,
                                            CStringArray& prefixos) const
{
  // The list is only emptied, never filled, so the caller gets no prefixes even when the factor is
  // found.
  prefixos.RemoveAll();
  return VerificaRelacionamento(classificacao, chave, chave2);
}

void CRelacionamento::Finaliza() { fatores_.clear(); }
