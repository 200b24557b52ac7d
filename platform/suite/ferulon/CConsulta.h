// CConsulta: the suite's query list. A lookup edit describes the columns,
// gives the list its row keys and a row callback, and runs it: a modal
// dialog (DlgConsulta.h) lists one row per key, each filled by the
// callback with operation 1 (one text per column), and the user picks a row
// (double click or Enter) or cancels.
//
//   consulta->AdicionaColuna("Sigla", 50, 0, 3);
//   consulta->SetTitulo("Carteiras de cobrança");
//   consulta->Conecta(&CMinhaEdit::F4, reinterpret_cast<LPARAM>(this));
//   consulta->SetChaves(quantidade, chaves);
//   int escolhida = -1;
//   if (consulta->Executa(&escolhida) != 0) SetPosicao(chaves[escolhida]);
#pragma once

#include <vector>

#include "mfc/CString.h"
#include "win32/Janela.h"
#include "win32/WinTypes.h"

class CConsulta {
public:
  // Operations of the row callback.
  static constexpr WORD OPERACAO_PREENCHE_LINHA = 1;

  // Called with the user value, the operation, the row's key, a 16-bit value
  // (the column count) and the row's texts, one per column.
  using FuncaoLinha = void (*)(LPARAM usuario, WORD operacao, LONG chave, WORD valor, CString* textos);

  struct Coluna {
    CString titulo;
    int largura = 0;
  };

  CConsulta() = default;
  virtual ~CConsulta() = default;
  CConsulta(const CConsulta&) = delete;
  CConsulta& operator=(const CConsulta&) = delete;

  // The last two arguments are the library's alignment and kind codes,
  // kept with the column.
  void AdicionaColuna(const char* titulo, int largura, int alinhamento, int tipo);
  void SetTitulo(const char* titulo) { m_titulo = titulo; }
  void SetIDConsulta(const char* id) { m_id = id; }
  // 0: no button to include a new item from the list.
  void HabilitaInclusao(BOOL habilita) { m_inclusao = habilita != FALSE; }
  void Conecta(FuncaoLinha funcao, LPARAM usuario);

  // The rows: one per key, in the order given.
  virtual void SetChaves(LONG quantidade, const LONG* chaves);
  // Runs the list; non-zero when the user chose a row, whose 0-based index
  // goes to `escolhida` (-1 otherwise).
  virtual int Executa(int* escolhida);

  const CString& GetTitulo() const { return m_titulo; }
  const CString& GetIDConsulta() const { return m_id; }
  bool GetInclusao() const { return m_inclusao; }
  const std::vector<Coluna>& GetColunas() const { return m_colunas; }
  const std::vector<LONG>& GetChaves() const { return m_chaves; }
  // The texts of a row as the callback fills them (empty without one).
  std::vector<CString> TextosDaLinha(LONG chave) const;

private:
  CString m_titulo;
  CString m_id;
  bool m_inclusao = true;
  std::vector<Coluna> m_colunas;
  std::vector<LONG> m_chaves;
  FuncaoLinha m_funcao = nullptr;
  LPARAM m_usuario = 0;
};
