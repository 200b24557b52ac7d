// CComissoes: the commissions by invoice and settlement (report code 21,
// builder layout "RCO"): one line per commission entry of a receivable
// title, or per settlement a receipt commission is assigned to, with the
// representative, the customer, the invoice behind the title, the
// settlement and the commission values, in the server's order. The layout
// decides which fields are shown.
//
//   CComissoes relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.Comissoes(&pedido);
#pragma once

#include <unordered_map>

#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "reportserver/receivables/CDocumentosComerciais.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosDocumentosComerciais.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// The title's last invoice as the line keeps it (554 bytes).
struct NOTA_COMISSAO {
  char numero[20];   // 0
  WORD data;         // 20
  BYTE reservado22[532];
};

// One line of the report (5,256 bytes).
struct REG_LINHA_COMISSAO_NF {
  LONG lRepresentante;                 // from the commission entry
  tagREG_RECPAGPS titulo;              // 212, 68, 76: the line's settled, return and rebate amounts
  tagREG_RECPAGPS comissao;            // 12: the entry value, or the settlement's share of it
  NOTA_COMISSAO nota;                  // zero when the title has none
  REG_DOCUMENTO_COMERCIAL documento;   // zero when not found; its pointer slots stay empty
  tagREG_BAIXAPS baixa;                // the assigned settlement, zero when none
  CY vComissaoDevolucoes;              // commission on returns and rebates
};

#pragma pack(pop)

static_assert(sizeof(NOTA_COMISSAO) == 554);
static_assert(sizeof(REG_LINHA_COMISSAO_NF) == 5256);

class CComissoes : public CRelatorioBase {
 public:
  // 0 after producing the report, 0x00040078 when no line was built, the
  // failure of the master-record read, or of the builder.
  HRESULT Comissoes(REG_VEDROLPS* pRegVEDROLps);

 protected:
  // Hands one line to the builder as soon as it is made (the builder starts
  // with the first line); S_OK, or the builder's failure to start.
  virtual HRESULT EmiteLinha(const REG_LINHA_COMISSAO_NF& linha);

 private:
  // The lines of one title (index in the block in hand); S_OK, or the
  // failure that ends the report.
  HRESULT LinhasDoTitulo(LONG indice, const CString& representantes);
  // Whether the entry is listed under the request's options.
  bool Seleciona(const tagREG_RECPAGPS& comissao, const CString& representantes) const;
  // The commercial document of the title's origin invoice, when there is one.
  void LeDocumento(const tagREG_RECPAGPS& titulo, REG_DOCUMENTO_COMERCIAL& documento);
  void AdicionaCampo(WORD campo, const REG_LINHA_COMISSAO_NF& linha);
  // The texts the lines show of a register entry.
  struct NomesCadastro {
    CString nome;
    CString codigoTexto;
  };
  // Read once per code (a failed read is not kept and is tried again).
  NomesCadastro Nomes(LONG codigo);
  bool NoPeriodo(WORD data) const;

  char m_cSelecao = 'E';
  LONG m_linhasEmitidas = 0;
  CDocumentosComerciais m_comercial;
  std::unordered_map<LONG, NomesCadastro> m_nomes;
};
