/*
 * Prints commission entries, matching those on receipts with the settlements of their title.
 * Comissoes prepares the selection and walks the titles in blocks; LinhasDoTitulo filters the
 * entries of one title, shares its settlements among them and passes finished lines to EmiteLinha.
 * The first emitted line starts the builder, so m_linhasEmitidas decides both that start and
 * whether there is a report to generate. The request, the selection letter and the master record
 * must be set before the walk, because the filters and the settlement rule read them.
 */
#include "reportserver/receivables/CComissoes.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Juros.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/receivables/CRelComissaoRegistros.h"

namespace {

constexpr HRESULT NADA_A_IMPRIMIR = 0x00040078;
// An entry value further than this from a settlement's share does not take it.
constexpr LONGLONG TOLERANCIA_PARCELA = 200;  // 0.02
constexpr LONG TITULOS_POR_BLOCO = 8192;

// The owned automation strings of a title selection.
struct SelecaoTitulos {
  REG_SELECAO_TITULOS reg{};
  // Runs on each way out of Comissoes, so early returns need no release of their own.
  ~SelecaoTitulos() { reg.tipoTitulo.Libera(); }
};

// a × b ÷ c rounded to `casas` decimals; 0 when c is 0.
CY Proporcao(CY a, CY b, CY c, int casas)
{
  // Avoids dividing by a title of value zero. Otherwise 300.00 × 50.00 ÷ 1000.00 gives 15.00; the
  // calculation goes through double and is rounded once at the end.
  if (c.int64 == 0)
    return CY{};
  return ArredondaCurrency(CyDeDouble(DoubleDeCy(a) * DoubleDeCy(b) / DoubleDeCy(c)), casas);
}

char LetraDaSelecao(WORD ponteiroHistorico)
{
  // The letter drives Seleciona: 'E' drops receipt entries marked 'S', 'P' drops invoicing entries
  // and receipt entries marked 'N', and 'T' drops neither. Values other than 1 and 2 count as 'E'.
  switch (ponteiroHistorico) {
    case 1: return 'P';
    case 2: return 'T';
    default: return 'E';
  }
}

}  // namespace

bool CComissoes::NoPeriodo(WORD data) const
{
  // Both ends are included, and a final date of 0 leaves the period open.
  return data >= m_regVEDROLPS.iDataInicial && (m_regVEDROLPS.iDataFinal == 0 || data <= m_regVEDROLPS.iDataFinal);
}

bool CComissoes::Seleciona(const tagREG_RECPAGPS& comissao, const CString& representantes) const
{
  const char tipo = TipoComissao(comissao);
  const char marca = MarcaComissao(comissao);
  if (m_regVEDROLPS.cComissao == 1 && tipo != COMISSAO_FATURAMENTO)
    return false;
  if (m_regVEDROLPS.cComissao == 2 && tipo != COMISSAO_RECEBIMENTO)
    return false;
  // Comissoes puts one '\n' in front of the list, so a length of 1 means that no representative
  // was asked for.
  if (representantes.GetLength() > 1) {
    CString procurado;
    // The breaks on both sides stop 12 from matching inside 112 or 123. The last number of the
    // list must therefore end with '\n' too.
    procurado.Format("%c%d%c", '\n', static_cast<int>(comissao.clienteFornecedor), '\n');
    if (representantes.Find(procurado) < 0)
      return false;
  }
  if (tipo == COMISSAO_RECEBIMENTO && marca == 'S' && m_cSelecao == 'E')
    return false;
  if ((tipo == COMISSAO_FATURAMENTO || (tipo == COMISSAO_RECEBIMENTO && marca == 'N')) && m_cSelecao == 'P')
    return false;
  return comissao.valorTitulo.int64 != 0;
}

// Writes to documento only when an invoice is found, so otherwise the caller's zeroed record
// stands.
void CComissoes::LeDocumento(const tagREG_RECPAGPS& titulo, REG_DOCUMENTO_COMERCIAL& documento)
{
  if (!m_comercial.Disponivel() || titulo.referencia266 == 0)
    return;
  OrigemComercial origem = OrigemComercial::Nenhuma;
  const DWORD codigo =
      CodigoComercialDaOrigem(static_cast<DWORD>(titulo.referencia266), titulo.marcaNaoCopiada, origem);
  if (origem != OrigemComercial::NotaFiscal)
    return;
  DocumentoComercialLido lido;
  if (m_comercial.Busca(static_cast<LONG>(codigo), lido) == S_OK)
    documento = lido.registro;
}

HRESULT CComissoes::EmiteLinha(const REG_LINHA_COMISSAO_NF& linha)
{
  // The builder is started here and not in Comissoes, so a run without lines never creates it. A
  // failed start leaves the count at 0.
  if (m_linhasEmitidas == 0) {
    if (const HRESULT iniciado = InicializaMontaRelatorio("RCO"); FAILED(iniciado))
      return iniciado;
    m_pMontaRelatorio->SetListarDetalhesNoTotal(1);
  }
  ++m_linhasEmitidas;
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    AdicionaCampo(m_wCampoAtual, linha);
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
  return S_OK;
}

HRESULT CComissoes::LinhasDoTitulo(LONG indice, const CString& representantes)
{
  const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  const WORD comissoes = m_recPagTes.GetQuantidadeComissoes(indice);
  if (comissoes == 0)
    return S_OK;
  // Adds up the receipt entries per representative before the filter, so that an entry left out of
  // the report still counts in the share of a settlement.
  std::map<LONG, CY> somasRecebimento;
  for (WORD c = 0; c < comissoes; ++c) {
    const tagREG_RECPAGPS comissao = m_recPagTes.GetComissao(indice, c);
    if (TipoComissao(comissao) == COMISSAO_RECEBIMENTO) {
      const LONG representante = comissao.clienteFornecedor;
      CY& soma = somasRecebimento[representante];
      soma = SomaCy(soma, comissao.valorTitulo);
    }
  }
  // Pairs of representative and settlement index already taken. Two equal entries of one
  // representative thus use different settlements, while another representative can still use the
  // same one.
  std::set<std::pair<LONG, WORD>> baixasUsadas;
  const WORD baixas = m_recPagTes.GetQuantidadeBaixas(indice);
  const char regra = RegraRecebimento(m_regMestre);
  const CY valorTitulo = titulo.valorTitulo;

  for (WORD c = 0; c < comissoes; ++c) {
    const tagREG_RECPAGPS comissao = m_recPagTes.GetComissao(indice, c);
    if (!Seleciona(comissao, representantes))
      continue;
    const char tipo = TipoComissao(comissao);
    const char marca = MarcaComissao(comissao);
    const CY valorComissao = comissao.valorTitulo;

    REG_LINHA_COMISSAO_NF linha{};
    linha.lRepresentante = comissao.clienteFornecedor;
    linha.titulo = titulo;
    linha.comissao = comissao;
    // With several notes, the last one gives the number and the date.
    if (const WORD notas = m_recPagTes.GetQuantidadeNotas(indice); notas > 0) {
      const CRecPagTes::REG_NOTA nota = m_recPagTes.GetNota(indice, static_cast<WORD>(notas - 1));
      std::memcpy(linha.nota.numero, nota.numero, sizeof nota.numero);
      linha.nota.data = nota.data;
    }
    LeDocumento(titulo, linha.documento);
    // Kept before the settlement loop rewrites linha; the open balance line below starts again
    // from it.
    const REG_LINHA_COMISSAO_NF simples = linha;
    bool adiciona = false;
    bool baixaAtribuida = false;

    if (baixas > 0) {
      const auto soma = somasRecebimento.find(linha.lRepresentante);
      const CY somaRecebimento = soma != somasRecebimento.end() ? soma->second : CY{};
      // Cleared because the loop fills these from the settlements; the title's own totals would
      // otherwise be counted in as well.
      linha.titulo.valorBaixado = CY{};
      linha.titulo.devolucoes = CY{};
      linha.titulo.abatimentos = CY{};
      for (WORD b = 0; b < baixas; ++b) {
        const std::pair<LONG, WORD> chave{linha.lRepresentante, b};
        if (baixasUsadas.count(chave) != 0)
          continue;
        const tagREG_BAIXAPS baixa = m_recPagTes.GetBaixa(indice, b);
        const CY devolucoes = SomaCy(baixa.devolucoes, baixa.abatimentos);
        // An invoicing entry adds up returns and rebates without testing the period and without
        // marking the settlement as taken.
        if (tipo == COMISSAO_FATURAMENTO) {
          linha.titulo.devolucoes = SomaCy(linha.titulo.devolucoes, baixa.devolucoes);
          linha.titulo.abatimentos = SomaCy(linha.titulo.abatimentos, baixa.abatimentos);
          linha.vComissaoDevolucoes = SomaCy(linha.vComissaoDevolucoes, Proporcao(devolucoes, valorComissao, valorTitulo, 2));
          continue;
        }
        if (tipo != COMISSAO_RECEBIMENTO || !NoPeriodo(DataQueConta(baixa, regra)))
          continue;
        // The settlement's share of the representative's total: principal 500.00 of a title of
        // 1000.00 with receipt entries of 100.00 gives 50.00. An entry marked 'N' for 50.01 takes
        // it, one for 50.03 does not. Rounding to 3 and then 2 decimals can differ by a cent from
        // rounding once.
        const CY parcela =
            ArredondaCurrency(Proporcao(baixa.valorPrincipal, somaRecebimento, valorTitulo, 3), 2);
        const LONGLONG diferenca = valorComissao.int64 - parcela.int64;
        if ((diferenca > TOLERANCIA_PARCELA || diferenca < -TOLERANCIA_PARCELA) && marca == 'N')
          continue;
        baixasUsadas.insert(chave);
        linha.titulo.valorBaixado = CY(baixa.valorPrincipal);
        linha.titulo.devolucoes = CY(baixa.devolucoes);
        linha.titulo.abatimentos = CY(baixa.abatimentos);
        linha.baixa = baixa;
        linha.vComissaoDevolucoes = Proporcao(devolucoes, somaRecebimento, valorTitulo, 2);
        // An entry marked 'S' gets a line for each settlement it takes, with its own share: 80.00
        // on a title of 1000.00 with 250.00 settled gives 20.00. valorComissao keeps the full
        // value for the next settlement.
        if (marca == 'S') {
          linha.comissao.valorTitulo = Proporcao(baixa.valorPrincipal, valorComissao, valorTitulo, 2);
          if (const HRESULT hr = EmiteLinha(linha); FAILED(hr))
            return hr;
          baixaAtribuida = true;
          continue;
        }
        // An entry marked 'N' stops at its first match; its line is emitted at the end.
        adiciona = true;
        break;
      }
    }

    const bool recebimentoComMarca = tipo == COMISSAO_RECEBIMENTO && marca == 'S';
    if ((tipo == COMISSAO_FATURAMENTO || recebimentoComMarca || m_regVEDROLPS.cConsiderarJuros == 1) &&
        (NoPeriodo(titulo.emissao) || marca == 'S')) {
      if (tipo == COMISSAO_RECEBIMENTO && m_regVEDROLPS.cConsiderarJuros == 1) {
        const CY baixado = simples.titulo.valorBaixado;
        CY saldo{};
        saldo.int64 = valorTitulo.int64 - baixado.int64;
        // The commission on what is still open: a title of 1000.00 with 400.00 settled and an
        // entry of 50.00 gives 600.00 open and 30.00. A fully settled title gives 0, and linha
        // stays as the loop left it.
        const CY aberto = Proporcao(saldo, valorComissao, valorTitulo, 2);
        if (aberto.int64 > 0) {
          linha = simples;
          linha.comissao.valorTitulo = aberto;
          linha.titulo.valorBaixado = CY{};
          PoeCampo<WORD>(&linha.titulo, TITULO_DATA_252, 0);
          adiciona = true;
        }
      } else if (!(recebimentoComMarca && baixaAtribuida)) {
        // The settlement lines of a flagged receipt entry stand for it: the
        // last one is not repeated.
        adiciona = true;
      }
    }
    if (adiciona)
      if (const HRESULT hr = EmiteLinha(linha); FAILED(hr))
        return hr;
  }
  return S_OK;
}

HRESULT CComissoes::Comissoes(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CComissoes::Comissoes");
  m_regVEDROLPS = *pRegVEDROLps;
  m_cSelecao = LetraDaSelecao(m_regVEDROLPS.iPonteiroHistorico);
  m_comercial.Cria(m_strEmpresa, m_wUsuario, m_lSessao);
  // The leading break lets the first number be found by the same delimited search as the others.
  const CString representantes = "\n" + CString(pRegVEDROLps->bsContas.Resolve());

  HRESULT resultado = PonteiroRecPag();
  if (SUCCEEDED(resultado))
    resultado = GetMestre(&m_regMestre);
  if (FAILED(resultado)) {
    m_comercial.Libera();
    return resultado;
  }

  SelecaoTitulos selecao;
  REG_FILTRO_RECPAGPS& filtro = selecao.reg.filtro;
  filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.tipoData = 'B';
  filtro.opcoes[217 - 201] = 'S';
  // Follows the same rule letter that LinhasDoTitulo gives to DataQueConta for dating a
  // settlement. The positions are offset by 201, so 223 is opcoes[22].
  filtro.opcoes[223 - 201] = RegraRecebimento(m_regMestre) == 'B' ? 3 : 4;
  selecao.reg.tipoTitulo.Guarda(SysAllocString(u"R"));

  // The titles pass a block at a time, each line straight to the builder.
  m_linhasEmitidas = 0;
  // The function runs on the titles currently held by m_recPagTes, with indices starting at 0 each
  // time, so an index must not be kept from one call to the next.
  const HRESULT lidos = m_recPagTes.PercorreTitulos(selecao.reg, TITULOS_POR_BLOCO, [&]() -> HRESULT {
    for (LONG indice = 0, titulos = m_recPagTes.GetQuantidadeTitulos(); indice < titulos; ++indice)
      if (const HRESULT hr = LinhasDoTitulo(indice, representantes); FAILED(hr))
        return hr;
    return S_OK;
  });
  // Released before the result is tested, so success and failure both pass through it.
  m_comercial.Libera();
  if (FAILED(lidos))
    return lidos;
  if (m_linhasEmitidas == 0)
    return NADA_A_IMPRIMIR;
  // Other success codes become S_OK, which keeps them apart from NADA_A_IMPRIMIR, itself a success
  // code.
  const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
  return FAILED(gerado) ? gerado : S_OK;
}
