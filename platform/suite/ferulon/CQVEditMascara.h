// CQVEditMascara: the suite's masked edit. In the mask '1' marks a place
// for a digit and every other character is shown as it is, once the place
// after it is filled; typed characters that do not fit the next place, or
// come after the last, are refused. With CPF or CNPJ checking the mask check
// also needs the document's check digits, and a CNPJ's base (its first
// twelve places) also takes letters, in upper case.
//
//   m_documento.SubclassDlgItem(2271, this);
//   m_documento.SetMascara("111.111.111-11", CQVEditMascara::VERIFICA_CPF);
//   if (!m_documento.MascaraValida()) ...            // message 2237
//   CString digitos = m_documento.GetTextoSemMascara();  // "11144477735"
#pragma once

#include <string>

#include "ferulon/CTecladoEdit.h"

class CQVEditMascara : public CTecladoEdit {
public:
  enum Verificacao { SEM_VERIFICACAO = 0, VERIFICA_CPF = 1, VERIFICA_CNPJ = 2 };

  // The text already shown is fitted to the new mask.
  void SetMascara(LPCSTR mascara, int verificacao = SEM_VERIFICACAO);
  // The characters typed in the mask's places.
  CString GetTextoSemMascara() const;
  // Every place filled and, with checking, the check digits right; an
  // empty text fails.
  BOOL MascaraValida() const;

  // A text set by the program is fitted to the mask (its other characters
  // dropped).
  LRESULT WindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam) override;

protected:
  void OnChar(UINT caractere, UINT repeticoes, UINT flags);
  void OnKeyDown(UINT tecla, UINT repeticoes, UINT flags);

  DECLARE_MESSAGE_MAP()

private:
  // The character as the `lugar`-th place takes it; 0 when refused.
  char NoLugar(char caractere, std::size_t lugar) const;
  // The places' characters of a text, as many as fit.
  std::string Lugares(const std::string& texto) const;
  std::string Formata(const std::string& lugares) const;
  // The places before a position of the text shown.
  std::size_t LugaresAntes(int posicao) const;
  std::size_t QuantidadeLugares() const;
  // Shows the places with the caret after the `cursor`-th.
  void Mostra(const std::string& lugares, std::size_t cursor);
  // Replaces the places of the selection (or, when empty, `antes` places
  // before and `depois` after the caret) by `novo`.
  void Substitui(const std::string& novo, std::size_t antes, std::size_t depois);

  std::string m_mascara;
  int m_verificacao = SEM_VERIFICACAO;
};
