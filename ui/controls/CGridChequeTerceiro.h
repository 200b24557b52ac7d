// CGridChequeTerceiro: the grid of the received-cheques dialog. It lists
// the owner's cheques (it keeps none of its own: each cell is composed from
// the owner's record when drawn) and keeps the marks, by cheque code (the
// monthly code of issue month and sequence). A double click or the space
// bar marks and unmarks (every selected row in the multi-selection modes 2
// and 3; one cheque at a time in modes 4 and 5), telling the owner the
// amount to add to its marked total; in the query mode 6 a right click
// offers the cheque's new situations instead. A tick shows in the first
// column of a marked cheque. The owner reads the marked cheques back, in
// the class library's map order.
//
// A mark whose record index is not in the owner's current list is left out
// of what the grid shows and hands back.
//
//   m_grid = new CGridChequeTerceiro;
//   m_grid->Inicializa(empresa, usuario, sessao);
//   m_grid->SubclassDlgItem(2260, this);
//   m_grid->SetDono(this);
//   m_grid->Initialize();
//   m_grid->SetChequesMarcados(quantidadeMarcados, marcados);
//   m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
//   m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, quantidade);
#pragma once

#include "data/CDadosSarvo.h"
#include "ferulon/CQVBrowserWnd.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "ui/controls/MapaOrdemMfc.h"

class CQVBitmapCell;

// What the grid reads of its owner (the received-cheques dialog) and tells
// it.
class DonoGridChequeTerceiro {
public:
  // The mode the owner was set to (2 to 7; see the grid).
  virtual char GetModoCT() const = 0;
  // The owner's cheques, contiguous, and their count.
  virtual LONG GetQuantidadeCheques() const = 0;
  virtual const tagREG_CHEQUE_3PS* GetChequesTerceiro() const = 0;
  // Adds the amount to the marked total it shows.
  virtual void SetTotalMarcado(CY valor) = 0;
  // Shows the cheque in its fields.
  virtual void SetDados(tagREG_CHEQUE_3PS cheque) = 0;

protected:
  ~DonoGridChequeTerceiro() = default;
};

class CGridChequeTerceiro : public CQVBrowserWnd {
public:
  static constexpr char ID_GRID[] = "GridChequeTerceiro";
  static constexpr int NUMERO_COLUNAS = 13;
  static constexpr WORD CONTROLE_MARCA = 111;
  // The owner's controls the Tab key goes to.
  static constexpr UINT ID_PRIMEIRA_BANDA = 2261;
  // The situation commands of the popup menu.
  enum : UINT {
    ID_SUBSTITUIDO = 34774,
    ID_PAGO = 34775,
    ID_NENHUM = 34776,
    ID_CAIXA_DISPONIVEL = 34777,
    ID_CAIXA_INDISPONIVEL = 34778,
    ID_PRIMEIRA_APRESENTACAO = 34779,
    ID_EM_COBRANCA = 34780,
  };

  CGridChequeTerceiro() = default;
  ~CGridChequeTerceiro() override = default;

  void Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  void SetDono(DonoGridChequeTerceiro* dono) { m_dono = dono; }

  // With a count above 0 the marks become the owner's cheques with the
  // codes of these (the last of several with one code); the new situations
  // stay. With 0 nothing changes.
  void SetChequesMarcados(WORD quantidade, const tagREG_CHEQUE_3PS* cheques);
  // Copies of the marked cheques in the marks' map order, each with its own
  // copy of the notes; in mode 6 with the new situation chosen (0 when
  // none). The caller frees the array with delete[] and the notes in it.
  // 0 and null when nothing is marked.
  void GetChequesMarcados(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const;

  // The situation text of a code; empty for codes without one.
  static const char* TextoSituacao(BYTE situacao);

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente) override;
  BOOL ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags) override;
  void OnLinhaSelecionada(int registro) override;
  LONG OnGetRecordCount() override;

protected:
  LONG GetQuantidadeRegistros() override { return QuantidadeDoDono(); }
  void EsvaziaRegistros() override { m_linhas = 0; }
  LRESULT OnAtualizaGridCheques(WPARAM bits, LPARAM n);
  void OnLButtonDblClk(UINT flags, CPoint ponto);
  void OnRButtonDown(UINT flags, CPoint ponto);
  void OnSituacao(UINT comando);
  DECLARE_MESSAGE_MAP()

private:
  char Modo() const { return m_dono != nullptr ? m_dono->GetModoCT() : 0; }
  LONG QuantidadeDoDono() const { return m_dono != nullptr ? m_dono->GetQuantidadeCheques() : 0; }
  // The owner's cheque of a record index; null when the index is not in its list.
  const tagREG_CHEQUE_3PS* Cheque(LONG registro) const;
  // Marks or unmarks the cheque of the row and tells the owner.
  void AlternaMarca(ROWCOL linha);
  void RedesenhaLinha(ROWCOL linha);
  CString TextoCelula(const tagREG_CHEQUE_3PS& cheque, int logica);

  DonoGridChequeTerceiro* m_dono = nullptr;
  CDadosSarvo m_dados;
  MapaOrdemMfc<DWORD, LONG> m_marcas;
  MapaOrdemMfc<DWORD, BYTE> m_novasSituacoes;
  CQVBitmapCell* m_celulaMarca = nullptr;  // the grid's registry owns it
  LONG m_linhas = 0;
};

// The key of a cheque in the marks: its monthly code of issue month and
// sequence number.
DWORD CodigoCheque(const tagREG_CHEQUE_3PS& cheque);
