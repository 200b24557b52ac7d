// CResumoDeFiltros: a report base that writes, at the head of the report,
// the filters of the request that produced it, when the layout asks for
// them (the builder's DemonstrarFiltros). The detailed lines are those of the
// receivables and payables movement report (code 17); any other report gets
// one empty line.
//
//   class CRecPagRelBase : public CResumoDeFiltros { ... };
//   ResumoDeFiltros();              // after InicializaMontaRelatorio
#pragma once

#include "reportserver/core/CRelatorioBase.h"

class CResumoDeFiltros : public CRelatorioBase {
 public:
  CResumoDeFiltros() = default;
  ~CResumoDeFiltros() override = default;

  void ResumoDeFiltros();

  CString FormataData(WORD data);
  // The text of a date of the request's filter; empty when it is unset.
  CString DataDoFiltro(WORD data);
  CString FormataTipoData(char tipo);
  CString FormataNatureza(char natureza);
  CString FormataSituacao(char situacao);
  CString FormataComissao(char comissao);
  CString FormataCheckBox(BYTE marca);
  CString FormataCarteira(WORD carteira);
  CString FormataConta(LONG posicao);
  CString FormataDocumento(WORD documento);
  CString FormataIndice(BYTE indice);
  CString FormataListaPortadores(const CString& lista);
  void ProcessaListaContas(const CString& lista);

 private:
  void Linha(const CString& texto);
};
