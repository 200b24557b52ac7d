// CImprimeEtiquetas: prints address labels through the layout program: the
// registers of a list of codes, sorted by name, or copies of one branch's
// address. The layout places fields 1 to 24 once per label of a page; the
// labels are sent one after the other and a new page is asked for when the
// page's labels are used up.
//
// ImprimeEtiquetas answers 0 when done; ETIQUETAS_DIFERENTES when the
// layout's fields are not repeated the same number of times (nothing is
// sent); or the register reader's failure, passed through (nothing printed).
// Every return has closed the layout program.
//
//   CImprimeEtiquetas etiquetas;
//   etiquetas.Inicializa("EMPRESA", usuario, sessao);
//   const LONG resultado = etiquetas.ImprimeEtiquetas(parametros);
#pragma once

#include <memory>
#include <vector>

#include "data/CDadosCFRT.h"
#include "framework/CClienteLeiaute.h"
#include "mfc/CString.h"
#include "servers/interfaces/QVCFRT.h"
#include "ui/treasury/CamposEtiqueta.h"
#include "ui/treasury/ParametrosEtiquetas.h"

#pragma pack(push, 1)
// One register's place in the list and its name, sorted by name.
struct CHAVE_ETIQUETA {
  WORD iPosicao;
  char szNome[52];
};
#pragma pack(pop)
static_assert(sizeof(CHAVE_ETIQUETA) == 54);

// The names compared byte by byte as unsigned characters (qsort's order).
int ComparaEtiquetaPorNome(const void* primeira, const void* segunda);

class CImprimeEtiquetas {
public:
  static constexpr LONG ETIQUETAS_DIFERENTES = 1;

  CImprimeEtiquetas();
  virtual ~CImprimeEtiquetas();
  CImprimeEtiquetas(const CImprimeEtiquetas&) = delete;
  CImprimeEtiquetas& operator=(const CImprimeEtiquetas&) = delete;

  LONG Inicializa(const char* empresa, WORD usuario, LONG sessao);
  LONG ImprimeEtiquetas(PARAMETROS_ETIQUETAS parametros);
  // Reads the registers of the codes (decimal text, each line ended by a
  // line feed) and sorts them by name; 0 or the reader's failure (closed).
  LONG CarregaCadastros(const CString& codigos);
  // Closes the layout program and the reader when they were started.
  void Finaliza();

private:
  // The labels per page: the first non-zero count of fields 1 to 24; nothing
  // when a later one differs.
  bool LeEtiquetasPorPagina(WORD& porPagina);
  // The working register of the branch, read once.
  void LeFilial(LONG filial, QVCFRT& registro) const;
  // The data of the label of the register at that place in the list.
  LONG MontaDadosCadastro(WORD posicao, DadosEtiqueta& dados);
  LONG LeRelacionado(WORD codigo, QVCFRT& registro);
  // A new page when the page's labels are used up.
  void AbreLugar(WORD porPagina, WORD& livres);
  // Fields 1 to `quantos` of one label.
  void EnviaCampos(const CamposEtiqueta& campos, WORD quantos, WORD& livres);

  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  WORD m_quantidade = 0;
  std::vector<QVCFRT> m_cadastros;
  std::vector<CHAVE_ETIQUETA> m_chaves;
  CDadosCFRT m_cfrt;
  bool m_cfrtIniciado = false;
  std::unique_ptr<CClienteLeiaute> m_leiaute;
  bool m_leiauteIniciado = false;
};
