// A dialog of the bench opened for an account a user types: the account
// whose rows are the most or, without rows, the dialog opened and drawn
// with no account typed.
#pragma once

#include <optional>
#include <string>

#include "BenchDialogo.h"
#include "EscolhasArmazem.h"

class BenchPorConta : public BenchDialogo {
public:
  std::vector<ParametroEscolha> Escolha() const override { return {{"pessoa", m_conta}}; }
  Abertura Abre(bool cheia) override { return AbreCom(cheia ? std::optional<std::string>(m_chave) : std::nullopt); }

protected:
  // The query gives the account in its first column.
  BenchPorConta(const ContextoBench& contexto, const char* conta)
      : m_contexto(contexto), m_conta(LinhaDoArmazem(contexto, conta, 1)[0]), m_chave(ChaveDaConta(contexto, m_conta))
  {
  }
  // One opening with the account's key typed, or none.
  virtual Abertura AbreCom(const std::optional<std::string>& chave) = 0;

  const ContextoBench& m_contexto;

private:
  const LONG m_conta;
  const std::string m_chave;
};
