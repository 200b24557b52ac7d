/*
 * Makes one commission report for each representative in the request's list. ComissaoRepresentante
 * settles the period, reads the titles once for all the codes, then takes each representative's
 * lines from that result and generates the file. m_lNumeroArquivo numbers the files across the
 * run, and iNumeroLivro in the request returns how many were made.
 */
#include "reportserver/receivables/CRelComissao.h"

#include "framework/Conversoes.h"
#include "framework/Datas.h"
#include "reportserver/receivables/CRelComissaoRegistros.h"

namespace {

// The result of a request that produced nothing.
constexpr HRESULT NADA_A_IMPRIMIR = 0x00040078;
// Consecutive failed attempts at one representative before giving up.
constexpr int MAXIMO_FALHAS = 50;

// The owned automation strings of a title selection.
struct SelecaoTitulos {
  REG_SELECAO_TITULOS reg{};
  // Frees the strings on every way out of ComissaoRepresentante, early returns included.
  ~SelecaoTitulos()
  {
    reg.filtro.contas.Libera();
    reg.tipoTitulo.Libera();
    reg.tipoData.Libera();
  }
};

}  // namespace

CRelComissao::CRelComissao() = default;

CRelComissao::~CRelComissao() = default;

HRESULT CRelComissao::PegaDadosMestre(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelComissao::PegaDadosMestre");
  m_cComissao = pRegVEDROLps->cComissao;
  m_cSomenteResumo = pRegVEDROLps->cSomenteResumo;
  m_iOrdenacao = pRegVEDROLps->iOrdenacao;

  HRESULT resultado = PonteiroRecPag();
  if (SUCCEEDED(resultado))
    resultado = GetMestre(&m_regMestre);
  if (FAILED(resultado)) {
    Finaliza();
    return resultado;
  }
  m_bQuatroDigitos = m_regMestre.bytes[MESTRE_DATAS_QUATRO_DIGITOS] == 4;

  if (pRegVEDROLps->iDataInicial == 0)
    pRegVEDROLps->iDataInicial = MesAnoParaData(1, LeCampo<WORD>(&m_regMestre, MESTRE_PRIMEIRO_MES));
  if (pRegVEDROLps->iDataFinal == 0)
    pRegVEDROLps->iDataFinal = MesAnoParaData(31, LeCampo<WORD>(&m_regMestre, MESTRE_ULTIMO_MES));
  // This result is a success code, so FAILED does not catch it and the caller has to compare it by
  // value.
  if (pRegVEDROLps->iDataFinal < pRegVEDROLps->iDataInicial) {
    Finaliza();
    return NADA_A_IMPRIMIR;
  }
  m_iDataInicial = pRegVEDROLps->iDataInicial;
  m_iDataFinal = pRegVEDROLps->iDataFinal;
  return resultado;
}

// The list must begin with a line feed, and each call leaves it so: "\n12\n15\n" returns "12" and
// leaves "\n15\n". Codes are found by the line feed after them.
CString CRelComissao::PegaCodigoRepresentante(CString& lista)
{
  const int fim = lista.Find('\n', 1);
  if (fim < 0) {
    lista = lista.Mid(1);
    return CString();
  }
  const CString codigo = lista.Mid(1, fim - 1);
  lista = lista.Mid(fim);
  return codigo;
}

HRESULT CRelComissao::ComissaoRepresentante(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelComissao::ComissaoRepresentante");
  m_regVEDROLPS = *pRegVEDROLps;
  if (const HRESULT resultado = PegaDadosMestre(pRegVEDROLps); FAILED(resultado) || resultado == NADA_A_IMPRIMIR)
    return resultado;
  // The copy was taken before the default dates were filled in, so they are brought over here.
  m_regVEDROLPS.iDataInicial = pRegVEDROLps->iDataInicial;
  m_regVEDROLPS.iDataFinal = pRegVEDROLps->iDataFinal;

  pRegVEDROLps->iNumeroLivro = 0;
  SelecaoTitulos selecao;
  REG_FILTRO_RECPAGPS& filtro = selecao.reg.filtro;
  filtro.dataInicial = m_iDataInicial;
  filtro.dataFinal = m_iDataFinal;
  filtro.tipoData = 'B';
  filtro.opcoes[211 - 201] = 'S';
  filtro.opcoes[217 - 201] = 'S';
  filtro.opcoes[223 - 201] = RegraRecebimento(m_regMestre) == 'B' ? 3 : 4;
  selecao.reg.tipoTitulo.Guarda(SysAllocString(u"R"));
  selecao.reg.data2 = m_iDataFinal;
  selecao.reg.tipoData.Guarda(SysAllocString(u"L"));

  // The codes of the list in order; the titles are read once for all of them.
  CString lista = "\n" + CString(pRegVEDROLps->bsContas.Resolve());
  std::vector<CString> codigos;
  std::vector<LONG> representantes;
  for (WORD passo = 0; passo < pRegVEDROLps->iTamanhoLivro; ++passo) {
    codigos.push_back(PegaCodigoRepresentante(lista));
    representantes.push_back(NumeroRepresentante(codigos.back()));
  }
  if (CarregaLinhas(selecao.reg, representantes) == 0) {
    Finaliza();
    return NADA_A_IMPRIMIR;
  }

  if (const HRESULT resultado = InicializaCfrt(); resultado != S_OK)
    return resultado;

  int falhas = 0;
  HRESULT resultado = S_OK;
  for (WORD passo = 0; passo < pRegVEDROLps->iTamanhoLivro;) {
    const CString codigo = codigos[passo];
    ++passo;
    // A representative without lines is passed over and does not count as a report made.
    if (CarregaInfoComissaoRepresentante(codigo) == 1)
      continue;
    resultado = GeraRelatorio(pRegVEDROLps, codigo);
    if (resultado == S_OK) {
      falhas = 0;
      ++pRegVEDROLps->iNumeroLivro;
      continue;
    }
    // A failed report is tried again with the same code and file number,
    // unless it can never succeed.
    --m_lNumeroArquivo;
    // Only an unavailable server is worth another try. passo was already advanced, so it is
    // stepped back below to repeat the same code; the 50th failure in a row ends the run, and any
    // success resets the count.
    if (resultado != RPC_E_SERVIDOR_INDISPONIVEL || ++falhas >= MAXIMO_FALHAS) {
      Finaliza();
      return resultado;
    }
    --passo;
  }
  Finaliza();
  return pRegVEDROLps->iNumeroLivro == 0 ? NADA_A_IMPRIMIR : resultado;
}
