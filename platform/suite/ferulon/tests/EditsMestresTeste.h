// Test support for the register edits over the master data: a store with
// a few histories, document types and banks, and the user's view of one
// edit in its host dialog.
#pragma once

#include <gtest/gtest.h>

#include "ArmazemTeste.h"
#include "HospedeEdicao.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/fixtures/FixtureMestres.h"
#include "win32/MessageBox.h"

namespace teste {

class EditsMestresTeste : public ::testing::Test {
protected:
  EditsMestresTeste()
  {
    FixtureMestres fixture(m_armazem.Caminho(), "EMPRESA");
    fixture.Historico(10, NovoHistorico("Pagamento da NF *", "PGNF"));
    fixture.Historico(25, NovoHistorico("Recebimento de *", "RECB"));
    fixture.Documento(3, NovoDocumento("Duplicata", "DP"));
    fixture.Documento(8, NovoDocumento("Nota promissória", "NP"));
    fixture.Portador(4, NovoPortador("237", "Bradesco"));
    fixture.Portador(9, NovoPortador("341", "Itaú Unibanco"));
  }

  // The edit after the user typed the text and left the field: its label
  // and the message shown ("" when none).
  struct Resultado {
    CString rotulo;
    std::string mensagem;
  };
  Resultado DigitaESai(CBaseEditExPQ& edit, const char* digitado)
  {
    HospedeEdicao hospede(edit);
    edit.Inicializa("EMPRESA", 1, 5);
    const std::size_t antes = m_caixas.Mostradas().size();
    m_usuario.RespondeCaixa(IDOK);  // the box of a code the register lacks
    hospede.Digita(digitado);
    hospede.SaiDoCampo();
    const auto caixas = m_caixas.Mostradas();
    return {hospede.Rotulo(), caixas.size() > antes ? caixas.back().texto : std::string()};
  }

  ArmazemTeste m_armazem;
  RoteiroMensagens m_caixas;
  RoteiroUsuario m_usuario;
};

}  // namespace teste
