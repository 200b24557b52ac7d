// CGridRateio: the grid of the accounting classification panel that lists
// the panel's lines (account, classification, name, value, branch, history
// and the accounted-at-settlement box). It holds no lines: each cell is
// built from the owner's classification data when drawn, the account,
// branch and history texts through three data connections whose answers
// are cached per code until Inicializa (an account the plan does not know
// is asked again). A selected row goes to the owner's fields; Delete and a
// double click press the owner's "&Remover" (2014) and "&Gerencial" (2015).
//
//   m_grade.SetModo(2);
//   m_grade.SubclassDlgItem(2017, this);
//   m_grade.SetDono(this);
//   m_grade.Initialize();
//   m_grade.Inicializa(empresa, usuario, sessao, 2);
//   m_grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA | ATUALIZA_INCLUI_LINHAS, linhas);
#pragma once

#include <optional>
#include <unordered_map>

#include "data/CDadosClassificacao.h"
#include "data/CZRContaEmpresarial.h"
#include "davrelio/CConexaoFilial.h"
#include "davrelio/CConexaoHistorico.h"
#include "davrelio/CConexaoPlano.h"
#include "ferulon/CQVGridWnd.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "servers/interfaces/RegistrosHistorico.h"
#include "servers/interfaces/RegistrosPlano.h"

// What the grid reads from, and hands to, the panel that owns it.
class DonoGridRateio {
public:
  virtual ~DonoGridRateio() = default;
  virtual const CDadosClassificacao& GetDadosClassificacao() const = 0;
  // True when the lines apportion the title's value, false the invoice's
  // gross value.
  virtual bool GetRateioPeloValorTitulo() const = 0;
  virtual void SetConta(const CZRContaEmpresarial& conta, const CString& descricao) = 0;
  virtual void LimpaTela(int, int) = 0;
};

class CGridRateio : public CQVGridWnd {
public:
  static constexpr char FONTE[] = "GridRateio";
  static constexpr UINT ID_CONTA = 2010;
  static constexpr UINT ID_REMOVER = 2014;
  static constexpr UINT ID_GERENCIAL = 2015;
  static constexpr UINT ID_GRADE = 2017;
  static constexpr DWORD ERRO_CONTA = 234737;
  static constexpr DWORD ERRO_FILIAL = 255009;
  static constexpr DWORD ERRO_HISTORICO = 255017;

  CGridRateio() = default;
  ~CGridRateio() override;

  // 1, 2 or 4; before the window is made (columns depend on it).
  void SetModo(WORD modo) { m_modo = modo; }
  WORD GetModo() const { return m_modo; }
  void SetDono(DonoGridRateio* dono) { m_dono = dono; }
  // Keeps the session, empties the caches, opens the three connections
  // and empties the grid. The mode argument is not used.
  void Inicializa(const CString& empresa, WORD usuario, LONG sessao, WORD modo);
  // The selected row; 0 when none.
  LONG GetLinhaAtual() const;

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;
  void OnLinhaSelecionada(int linha) override;
  BOOL ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags) override;
  void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo) override;

protected:
  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override;
  LONG GetQuantidadeRegistros() override;
  LRESULT OnAtualizaGridRateio(WPARAM bits, LPARAM n);
  void OnEnable(BOOL habilitada);
  void OnLButtonDblClk(UINT flags, CPoint ponto);
  DECLARE_MESSAGE_MAP()

private:
  // The line of the row (1-based), fetched once for the row's cells;
  // null beyond the owner's lines.
  const REG_ZR_CONTABIL* LinhaDaRow(ROWCOL linha);
  bool LeConta(WORD numero, _RegContaPS& conta);
  bool LeFilial(WORD codigo, REG_FILIAL& filial);
  bool LeHistorico(WORD codigo, REG_HISTORICO& historico);
  void Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const;
  void Finaliza();

  CConexaoPlano m_plano;
  DonoGridRateio* m_dono = nullptr;
  CConexaoHistorico m_historicos;
  CConexaoFilial m_filiais;
  WORD m_modo = 1;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  LONG m_linhaComposta = -1;
  REG_ZR_CONTABIL m_linha{};
  std::unordered_map<LONG, _RegContaPS> m_contas;
  std::unordered_map<LONG, REG_HISTORICO> m_historicosLidos;
  std::unordered_map<WORD, REG_FILIAL> m_filiaisLidas;
};
