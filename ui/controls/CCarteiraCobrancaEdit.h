// CCarteiraCobrancaEdit: the collection-portfolio edit. The user types a
// portfolio's abbreviation; leaving the field checks it against the
// collection server and the companion label shows the portfolio's name.
// F4 or the query button lists the active portfolios (abbreviation, name,
// bank account, float, acceptance, layout) and the chosen one becomes the
// field's value. Inactive portfolios are neither listed nor found. The host
// presets and reads the portfolio by its code, or reads the whole record.
//
//   m_carteira.SubclassDlgItem(2260, this);
//   m_carteira.Inicializa(empresa, usuario, sessao);
//   m_carteira.SetStatic(2261);
//   WORD codigo = 0;
//   if (m_carteira.GetPosicao(codigo)) ...
#pragma once

#include <vector>

#include "data/CDadosSarvo.h"
#include "ferulon/CBaseEditExPQ.h"
#include "framework/CInterfacePtr.h"
#include "servers/interfaces/IQVZR_Cobranca.h"

class CCarteiraCobrancaEdit : public CBaseEditExPQ {
public:
  static constexpr int MAXIMO_SIGLA = 9;
  // Message of the module's message file for an unknown portfolio.
  static constexpr WORD MENSAGEM_INEXISTENTE = 2092;

  CCarteiraCobrancaEdit() = default;
  ~CCarteiraCobrancaEdit() override;

  bool Inicializa(const char* empresa, WORD usuario, LONG sessao) override;
  // The collection server, created and initialised on first use; null
  // after a failure (reported).
  IQVZR_Cobranca* GetInterfaceCobranca();
  // Code 0 empties the field and succeeds; an unknown code empties it and
  // fails; a known one becomes the field's value.
  BOOL SetPosicao(WORD codigo);
  // The portfolio's code; false before Inicializa and while the text names
  // no portfolio.
  BOOL GetPosicao(WORD& codigo);
  // The whole record (zeroed when false).
  BOOL GetDados(REG_CARTEIRA_COBRANCA* carteira);
  CString GetNome();

  BOOL Existe(CString* texto) override;
  BOOL ValidaValor() override;
  void MandaMensagem() override;
  CString GetStaticText() override { return GetNome(); }
  void OnConsulta(CConsulta* consulta) override;
  void Finaliza() override;

  // Row callback of the query list: the six texts of the listed portfolio
  // with the code.
  static void F4(LPARAM usuario, WORD operacao, LONG chave, WORD valor, CString* textos);

private:
  void Limpa();
  void Torna(const REG_CARTEIRA_COBRANCA& carteira);
  // The active portfolios into the list; none when they could not be read
  // (reported).
  void LeAtivas();
  // Reports a failure; true when `resultado` is S_OK.
  bool Achou(HRESULT resultado, DWORD erro, int linha);

  CDadosSarvo m_dados;
  bool m_servidorIniciado = false;
  WORD m_codigo = 0;
  REG_CARTEIRA_COBRANCA m_carteira{};
  std::vector<REG_CARTEIRA_COBRANCA> m_listadas;
  CInterfacePtr<IQVZR_Cobranca, IID_IQVZR_Cobranca> m_servidor;
};
