// A dialog of the bench opened for an account a user types: the account
// whose rows are the most or, without rows, an account that has none (the
// field's own look-up then costs as much) or, when every account has rows,
// the dialog opened and drawn with no account typed.
#pragma once

#include <optional>
#include <string>

#include "BenchDialogo.h"
#include "EscolhasArmazem.h"

class BenchPorConta : public BenchDialogo {
public:
  std::vector<ParametroEscolha> Escolha() const override { return {{"pessoa", m_conta}}; }
  Abertura Abre(bool cheia) override { return AbreCom(cheia ? std::optional<std::string>(m_chave) : m_chaveVazia); }

protected:
  // The queries give the account in their first column; the second gets
  // the first's account as ?2.
  BenchPorConta(const ContextoBench& contexto, const char* conta, const char* contaSemLinhas = nullptr)
      : m_contexto(contexto), m_conta(LinhaDoArmazem(contexto, conta, 1)[0]), m_chave(ChaveDaConta(contexto, m_conta))
  {
    if (contaSemLinhas != nullptr) m_chaveVazia = ChaveDaConta(contexto, LinhaDoArmazem(contexto, contaSemLinhas, 1, m_conta)[0]);
  }
  // One opening with the account's key typed, or none.
  virtual Abertura AbreCom(const std::optional<std::string>& chave) = 0;

  const ContextoBench& m_contexto;

private:
  const LONG m_conta;
  const std::string m_chave;
  std::optional<std::string> m_chaveVazia;
};
