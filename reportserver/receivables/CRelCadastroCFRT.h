// CRelCadastroCFRT: the customer and supplier register listing (report code
// 22, builder layout "PZR"): one line per register entry with its
// registration data, its financial position over the request's period, the
// totals of the cheques received from it, its credit and active states. The
// layout decides which fields are shown.
//
//   CRelCadastroCFRT relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.CadastroCFRT(&pedido);
#pragma once

#include <vector>

#include "servers/interfaces/QVCFRT.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosCategoria.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CRelCadastroCFRT : public CRelatorioBase {
 public:
  // The builder's result, or the first failure of a lookup or server call;
  // E_INVALIDARG, with nothing written, for a period that ends before it
  // starts. Without an end date the position is taken today.
  HRESULT CadastroCFRT(REG_VEDROLPS* pRegVEDROLps);

  // The cheques received from the entry up to the day of the position
  // (iDataFinal, or today without one): the total of those dated after the
  // limit date (today, or iDataFinal when earlier) and the total of those in
  // states 5 to 7 whatever their date, as amount texts. Always 0.
  HRESULT SomaChequesTerceiros(CString& posteriores, CString& situacoes5a7, WORD codigo);

 private:
  // What one line shows of an entry.
  struct DadosLinha {
    QVCFRT cfrt;
    QVCFRT vinculado;
    REG_POSICAO_FINANCEIRA financeiro;
    CString chequesPosteriores;
    CString chequesSituacoes;
  };

  HRESULT ListaCodigos(std::vector<LONG>& codigos, CString& prefixo);
  HRESULT LeTitulosCategorias(CString (&titulos)[3]);
  bool DeveListar(const QVCFRT& cfrt, const CString& prefixo) const;
  HRESULT LePosicaoFinanceira(WORD codigo, REG_POSICAO_FINANCEIRA& posicao);
  HRESULT AdicionaLinha(const DadosLinha& dados, const CString (&titulos)[3]);
  HRESULT AdicionaCampo(WORD campo, const DadosLinha& dados, const CString (&titulos)[3]);
  // Today, read once per report (0: not yet read).
  WORD HojeDoRelatorio();

  WORD m_hoje = 0;
};
