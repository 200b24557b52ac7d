// The host's side of the classification panel's request for stored lines:
// the classification text the host keeps per document (its monthly code),
// as the receivables/payables server would hand it, and the answer to the
// panel's message (a CContaFin to fill from that text).
//
//   ClassificacoesDoHospedeiro guardadas;
//   hospedeiro.Responde(WM_BUSCA_CLASSIFICACAO, [&](WPARAM w, LPARAM l) { return guardadas.Responde(w, l); });
//   guardadas.Guarda(documento.CodigoMensal(), conta);   // after GetDados
#pragma once

#include <map>
#include <string>

#include "data/CContaFin.h"
#include "mfc/Mensagens.h"
#include "win32/WinTypes.h"

class ClassificacoesDoHospedeiro {
public:
  // Keeps the holder's text form for the document.
  void Guarda(DWORD codigoMensal, CContaFin& conta);
  void GuardaTexto(DWORD codigoMensal, std::string texto) { m_textos[codigoMensal] = std::move(texto); }
  // The text kept for the document; empty when none.
  std::string Texto(DWORD codigoMensal) const;
  // Fills the CContaFin of wParam with the text of the monthly code of
  // lParam (an empty holder when none is kept); answers 1.
  LRESULT Responde(WPARAM wParam, LPARAM lParam) const;

private:
  std::map<DWORD, std::string> m_textos;
};
