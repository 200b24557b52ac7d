// CConexaoCFRTGrupo: the data connection through which dialogs read a
// customer or supplier (QVCFRT) by its code, over the register and
// chart-of-accounts servers. Le answers the read's result: negative for a
// failure (the record stays as the read left it), S_OK when read.
//
//   CConexaoCFRTGrupo conexao;
//   conexao.Inicializa(empresa, usuario, sessao);
//   QVCFRT pessoa{};
//   if (conexao.Le(15, pessoa) >= 0) ... pessoa.nome ...
#pragma once

#include <memory>

#include "data/CDadosCFRT.h"
#include "mfc/CString.h"

class CConexaoCFRTGrupo {
public:
  // A new session context; a failure to start the servers comes back from
  // every Le.
  void Inicializa(const char* empresa, WORD usuario, LONG sessao);
  HRESULT Le(LONG codigo, QVCFRT& registro);

private:
  std::unique_ptr<CDadosCFRT> m_dados;
  HRESULT m_inicializacao = E_UNEXPECTED;
};
