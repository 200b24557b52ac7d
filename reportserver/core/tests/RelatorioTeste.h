// Test support: a report over the base that opens its members to the test,
// with the session set directly (no server is created before a test asks),
// and a folder of report layouts for the builder.
//
//   PastaLeiautes leiautes;
//   leiautes.Cria("TST", "campo=101|Nome|10|E\n");
//   RelatorioTeste relatorio;
//   ASSERT_EQ(relatorio.InicializaMontaRelatorio("TST"), S_OK);
//   const ModeloRelatorio& modelo = relatorio.Montador()->Modelo();
#pragma once

#include <string>

#include "brastiel/ModeloRelatorio.h"
#include "com/OleAuto.h"
#include "reportserver/core/CRelatorioBase.h"
#include "win32/tests/PastaTemporaria.h"

class RelatorioTeste : public CRelatorioBase {
 public:
  RelatorioTeste()
  {
    m_strEmpresa = "EMP01";
    m_wUsuario = 3;
    m_lSessao = 77;
    m_regVEDROLPS.bsArquivo.Guarda(SysAllocString(u"relatorio.txt"));
    m_regVEDROLPS.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
  }
  ~RelatorioTeste() override { LiberaTextos(m_regVEDROLPS); }

  REG_VEDROLPS& Pedido() { return m_regVEDROLPS; }
  CMontaRelatorio* Montador() const { return m_pMontaRelatorio.get(); }
  const ModeloRelatorio& Modelo() const { return m_pMontaRelatorio->Modelo(); }
  WORD& CampoAtual() { return m_wCampoAtual; }
  BYTE& PrimeiraLinha() { return m_bPrimeiraLinha; }
  BYTE& PrimeiraLinhaSubordinada() { return m_bPrimeiraLinhaSubordinada; }
  BYTE& DetalheCampos() { return m_bDetalheCampos; }
  WORD QtdeCamposEscolhidos() const { return m_wQtdeCamposEscolhidos; }
  bool TemFilial() const { return m_pFilial.GetInterfacePtr() != nullptr; }
  const FILIAIS_ATIVAS& FiliaisAtivas() const { return m_filiaisAtivas; }
  BYTE FiliaisAtivasCarregadas() const { return m_bFiliaisAtivasCarregadas; }
};

// A layout folder named by TRAVESSOL_LEIAUTES for the life of the object.
class PastaLeiautes {
 public:
  PastaLeiautes() : m_variavel("TRAVESSOL_LEIAUTES", (m_pasta.Raiz() + "/leiautes").c_str()) {}

  // "<codigo>.lay" with a title and the given lines.
  void Cria(const std::string& codigo, const std::string& linhas) const
  {
    m_pasta.CriaArquivo("leiautes/" + codigo + ".lay", "titulo=Teste\n" + linhas);
  }

 private:
  PastaTemporaria m_pasta;
  VariavelAmbiente m_variavel;
};
