// CDlgPPTreeCFRT: the page "Árvore" of the preferences: the order, its
// direction and the parts shown of the customer/supplier tree (worded
// "Sacado", "Cedente" or "Conta" by the kind of screen), with an example
// tree redrawn at every change. At least one part stays shown.
#pragma once

#include "mfc/CTreeCtrl.h"
#include "ui/treasury/PaginaPreferencias.h"

class CDlgPPTreeCFRT : public CPaginaPreferencias {
public:
  static constexpr UINT IDD = 2054;
  static constexpr UINT IDC_LEGENDA = 2055;
  static constexpr UINT IDC_ORDEM_CODIGO = 2056;  // ... 2059 "Nenhuma"
  static constexpr UINT IDC_ORDEM_NOME = 2058;
  static constexpr UINT IDC_ORDEM_NENHUMA = 2059;
  static constexpr UINT IDC_CRESCENTE = 2060;
  static constexpr UINT IDC_DECRESCENTE = 2061;
  static constexpr UINT IDC_MOSTRA_CODIGO = 2062;
  static constexpr UINT IDC_MOSTRA_CLASSIFICACAO = 2063;
  static constexpr UINT IDC_MOSTRA_NOME = 2064;
  static constexpr UINT IDC_EXEMPLO = 2065;

  static constexpr const char* TITULO_AVISO = "Preferências do Usuário";
  static constexpr const char* AVISO_NADA_VISIVEL = "É necessário que ao menos um item esteja marcado para visualização.";

  explicit CDlgPPTreeCFRT(UINT tipo);

  void LeDe(const REG_ZR_PREFERENCIAS& registro) override;
  void GravaEm(REG_ZR_PREFERENCIAS& registro) const override;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void AtualizaOpcoes(UINT id);
  void MontaExemplo();
  DECLARE_MESSAGE_MAP()

private:
  struct Visiveis {
    int codigo = 0;
    int classificacao = 0;
    int nome = 1;
  };

  // "Sacado", "Cedente" or "Conta".
  const char* Palavra() const;

  UINT m_tipo;
  int m_ordem = 2;
  int m_sentido = 0;  // 0 ascending, 1 descending
  Visiveis m_visiveis;
  Visiveis m_anteriores;
  CTreeCtrl m_exemplo;
};
