// CRelSubstituicoes: the substitutions report (report code 26, builder
// layout "SBT"). Under each substitution number it lists the substitutes,
// then the substituted titles and their total. The substitutions are found
// through the titles of the request's period, or read directly from the
// numbers and ranges in bsTrans ("5-3,8"); bsContas narrows them to a list
// of customers or suppliers, one chart-of-accounts position per line.
//
//   CRelSubstituicoes relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.Substituicoes(&pedido);   // 0, NADA_A_IMPRIMIR or a failure
#pragma once

#include <set>
#include <vector>

#include "mfc/CString.h"
#include "reportserver/core/RegistrosRelatorioBase.h"
#include "reportserver/receivables/CRelSubstituicoesBase.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CRelSubstituicoes : public CRelSubstituicoesBase {
 public:
  // 0, NADA_A_IMPRIMIR, or the first failure of a server or of the builder.
  // The caller's record gets the default dates when it had none.
  HRESULT Substituicoes(REG_VEDROLPS* pRegVEDROLps);

 private:
  // A title of a substitution with what the report shows of it.
  struct TituloListado {
    CString complemento;
    LONG primeiroNumero = 0;
    LONG segundoNumero = 0;
    tagREG_RECPAGPS titulo{};
    REG_DADOS_CFRT conta{};
  };
  using Listados = std::vector<TituloListado>;

  // Reads the substitutions of the selection's titles as they come; `titulos`
  // counts the titles read.
  HRESULT CarregaInfoRelatorio(const SelecaoTitulos& selecao, LONG& titulos);
  HRESULT PegaSubstituidosSubstituto(LONG numero, bool& encontrado);
  HRESULT LeTitulo(REG_PONTEIRO_PS chave, TituloListado& listado, bool& existe);
  void LeNumerosDoSubstituido(LONG numero, TituloListado& listado);
  void LeNumerosDoSubstituto(LONG numero, TituloListado& listado);
  bool AtendePedido(const tagREG_RECPAGPS& titulo) const;
  HRESULT MontaNumeroSubstituicoes(std::vector<LONG>& numeros);
  HRESULT CarregaInfoRelatorioPorNumeroSubstituicao(std::vector<LONG>& numeros);
  HRESULT MostraSubstituicoes();
  HRESULT InsereTitulo(const TituloListado& listado, LONG numero);
  HRESULT AdicionaCampo(WORD campo, const TituloListado& listado, LONG numero, const REG_FILIAL& filial);
  void InsereTotal(CY total);
  bool EscolheuCampo(WORD campo) const;

  bool m_bNumerosDados = false;
  Listados m_substituidos;
  Listados m_substitutos;
  std::set<CString> m_mapSubstituidos;  // title codes already listed
  std::set<CString> m_mapSubstitutos;
  std::vector<LONG> m_numerosLidos;     // in the order read
  std::set<LONG> m_setNumerosLidos;
};
