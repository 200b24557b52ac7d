// CContaFin: the accounting classification of one title, settlement or
// treasury entry: its accounting lines (REG_ZR_CONTABIL), their management
// apportionment lines (REG_ZR_GERENCIAL), the document's date and a text
// with the complement of each accounting line. A value object: copies are
// deep and independent; a copy's capacities equal its counts.
//
// The management lines of accounting line i (0-based) follow one another in
// the management array, carry lLinha = i + 1 and the line's iConta; within a
// line, block (cSequencia) 1 comes first, then 2, and so on.
//
// Complements text: one entry per line that has a complement, made of the
// line's 0-based index in decimal, LF, and the complement closed by CR.
//
// Text form (exchanged with the receivables/payables server): MontaTexto
// writes it, SetTexto and AdicionaTexto read it (TextoClassificacao.cpp).
//
//   CContaFin conta;
//   conta.SetTexto(textoServidor);       // BSTR from BuscaContas
//   conta.SetFilialPadrao(filial);
//   BSTR texto = nullptr;
//   conta.MontaTexto(&texto);            // the caller frees it
#pragma once

#include <vector>

#include "com/OleAuto.h"
#include "data/RegistrosClassificacao.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CContaFin {
public:
  CContaFin() = default;
  CContaFin(const CContaFin& outro);
  CContaFin& operator=(const CContaFin& outro);
  virtual ~CContaFin() = default;

  // Empties the holder and gives it zeroed arrays of the given capacities
  // (none for 0); counts and date 0, complements emptied.
  void Inicializa(WORD capacidadeContabeis, WORD capacidadeGerenciais);
  // Counts, capacities and date 0, complements emptied.
  void Zera();

  // Replace the lines by a copy of the caller's; count and capacity = the
  // count (no array for 0 or a null array).
  void SetContabeis(WORD quantidade, const REG_ZR_CONTABIL* linhas);
  void SetGerenciais(WORD quantidade, const REG_ZR_GERENCIAL* linhas);
  // Raises the capacity of the accounting ('C') or management ('G') array by
  // `quantidade` zeroed entries (up to 65535 in all); any other kind does
  // nothing.
  void Aumenta(char tipo, WORD quantidade);

  WORD GetQtdeContabeis() const { return m_qtdeContabeis; }
  WORD GetQtdeGerenciais() const { return m_qtdeGerenciais; }
  WORD GetCapacidadeContabeis() const { return static_cast<WORD>(m_contabeis.size()); }
  WORD GetCapacidadeGerenciais() const { return static_cast<WORD>(m_gerenciais.size()); }
  // The arrays (GetQtde... lines in use); null when there is no array.
  const REG_ZR_CONTABIL* GetContabeis() const;
  REG_ZR_CONTABIL* GetContabeis();
  const REG_ZR_GERENCIAL* GetGerenciais() const;
  REG_ZR_GERENCIAL* GetGerenciais();

  // Compact date of the document whose lines are held (0 = none).
  WORD GetData() const { return m_data; }
  void SetData(WORD data) { m_data = data; }

  // The complement of line `linha` with its closing CR; empty when the line
  // has none.
  CString GetComplemento(WORD linha) const;
  // Appends the entry: `linha` in decimal, LF, `texto` as given (the caller
  // closes it with CR).
  void AdicionaComplemento(WORD linha, const CString& texto);
  CString GetComplementos() const { return m_complementos; }

  // Every accounting line without a branch gets `filial`.
  void SetFilialPadrao(WORD filial);
  // Numbers the management blocks (cSequencia) of each accounting line: the
  // number goes up each time the running sum of its management amounts
  // reaches the line's amount.
  void NumeraGerenciais();
  // Copies both arrays into *destino and rescales their vValor to the new
  // total; a holder whose lines add up to 0 is copied unchanged.
  void Rateia(CY novoTotal, CContaFin* destino) const;
  // Spreads `novoTotal` over the accounting lines in place (vValorNota gets
  // vValor × novo ÷ antigo, the last line the rest) and each line's
  // re-spread amount over its management lines the same way. A divisor of
  // 0 gives the line 0 (the last line still takes the rest).
  void RateiaValor(CY totalAntigo, CY novoTotal);
  // A new holder in which every accounting line is split into the
  // combinations of its management blocks 1, 2 and 3.
  CContaFin AgrupaContas() const;
  // 0 when both holders have the same lines (complements and date are not
  // compared); otherwise the difference of the other's counts and this
  // one's, or -1 / 1 at the first differing byte (-1 when the other's byte
  // is lower).
  int Compara(const CContaFin& outro) const;

  // The text form. MontaTexto writes a new BSTR the caller frees (empty for
  // a holder without accounting lines) and sets a block 0 to 1 in the
  // holder.
  void MontaTexto(BSTR* texto);
  // Replace the holder's lines by those read from the text.
  void SetTexto(BSTR texto);
  // Append the lines read from the text, numbering complements and owning
  // lines by their positions in this holder.
  void AdicionaTexto(BSTR texto);
  void LeTexto(BSTR texto, bool adiciona);
  // Compara with a holder read from the text.
  int ComparaTexto(BSTR texto) const;

private:
  std::vector<REG_ZR_CONTABIL> m_contabeis;    // size = capacity
  std::vector<REG_ZR_GERENCIAL> m_gerenciais;  // size = capacity
  WORD m_qtdeContabeis = 0;
  WORD m_qtdeGerenciais = 0;
  WORD m_data = 0;
  CString m_complementos;
};

// a × b / c in double precision, rounded to 2 decimals, as currency.
CY CalculaProporcao(CY a, CY b, CY c);
