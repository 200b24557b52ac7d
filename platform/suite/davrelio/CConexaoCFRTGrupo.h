// CConexaoCFRTGrupo: the suite's data connection through which dialogs read a
// customer or supplier (QVCFRT) by its code: the plan's account of that
// number (or, where the register's codes are the plan's own, the register
// code itself) and the person's register record, from the servers' store.
// It fills the identity of the person: numbers, name, classification, code
// text and key, document, kind, status and person type.
//
//   CConexaoCFRTGrupo conexao;
//   conexao.Inicializa(empresa, usuario, sessao);
//   QVCFRT pessoa{};
//   if (conexao.Le(15, pessoa) >= 0) ... pessoa.nome ...
#pragma once

#include <string>

#include "servers/interfaces/QVCFRT.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// A code unknown to the plan or the register; not a failure.
constexpr HRESULT CFRT_GRUPO_CODIGO_DESCONHECIDO = S_FALSE;

class CConexaoCFRTGrupo {
public:
  // Keeps the session; always S_OK.
  HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao);
  // S_OK and the person; CFRT_GRUPO_CODIGO_DESCONHECIDO and a zeroed record
  // for code 0 or a code without account or person; a negative answer (the
  // store's failure, E_UNEXPECTED before Inicializa) and a zeroed record.
  HRESULT Le(LONG codigo, QVCFRT& registro) const;
  void Finaliza();

private:
  std::string m_empresa;
  bool m_inicializada = false;
};
