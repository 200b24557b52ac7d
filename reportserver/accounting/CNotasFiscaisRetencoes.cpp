// CNotasFiscais: the revenue codes and bases repaired, each tax withheld
// turned into a retention entry and added into the totals, and the totals
// kept for the statement and the return.
#include "reportserver/accounting/CNotasFiscais.h"

#include <algorithm>

#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "servers/store/TextoCampo.h"

namespace {

// Under this date kind an invoice's tax is shared out over its titles' settlements; the other
// kinds give one entry dated by the title.
constexpr BYTE TIPO_DATA_BAIXA = 2;
constexpr BYTE NOTA_IRRF_PESSOA_FISICA = 22;
// The flags of every tax withheld: IRRF, combined retention, PIS, COFINS, CSLL.
constexpr BYTE BITS_IMPOSTOS = 0x79;


// The taxes of an invoice or of an entry's values, which name them alike,
// in the order of CodigosReceita.h.
template <class Valores>
ImpostosRetidos Impostos(const Valores& v)
{
  ImpostosRetidos impostos;
  impostos[IMPOSTO_IRRF] = {std::string(TextoDoCampo(v.codigoIrrf)), v.valorIrrf, v.baseIrrf};
  impostos[IMPOSTO_PIS] = {std::string(TextoDoCampo(v.codigoPis)), v.valorPis, v.basePis};
  impostos[IMPOSTO_COFINS] = {std::string(TextoDoCampo(v.codigoCofins)), v.valorCofins, v.baseCofins};
  impostos[IMPOSTO_CSLL] = {std::string(TextoDoCampo(v.codigoCsll)), v.valorCsll, v.baseCsll};
  impostos[IMPOSTO_PCC] = {std::string(TextoDoCampo(v.codigoPisCofinsCsll)), v.valorPisCofinsCsll,
                           v.basePisCofinsCsll};
  return impostos;
}

}  // namespace

// Kinds 18, 19 and 20 count as withholding IRRF (bit 0x01) even when their flags lack it: kind 19
// with flags 0x10 yields 0x11. The other taxes rest on the stored flags alone.
BYTE CNotasFiscais::BitsDoTitulo(const tagREG_RECPAGPS& titulo) const
{
  BYTE bits = titulo.tipoRetencao;
  const BYTE tipo = titulo.marcaNaoCopiada;  // byte 473: the title kind
  if (tipo == 18 || tipo == 19 || tipo == 20)
    bits |= 0x01;
  return bits;
}

// Fills the impostos of each invoice, which AdicionaRetencoes reads, so it has to run first. The
// person type comes from the invoice's first title, so an invoice needs at least one; a failed
// read leaves the remaining invoices unrepaired.
HRESULT CNotasFiscais::CorrigeCodigoValor()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::CorrigeCodigoValor");
  for (ItemNota& item : m_notas) {
    const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(item.titulos.front());
    char tipoPessoa = 0;
    if (const HRESULT hr = TipoPessoa(titulo.clienteFornecedor, tipoPessoa); FAILED(hr))
      return hr;
    item.impostos = Impostos(item.nota);
    CorrigeCodigosBases(item.impostos, tipoPessoa, item.nota.valorBruto);
    // Once true it stays true: a single invoice with a listed IRRF code decides the date kind of
    // the other taxes for the whole report.
    m_irrfNasNotas = m_irrfNasNotas || TemIrrf(item.impostos);
  }
  return S_OK;
}

// Looks at the code only, not at the value: an IRRF code on the list counts even when the tax
// withheld is zero.
bool CNotasFiscais::TemIrrf(const ImpostosRetidos& impostos) const
{
  const std::string& codigo = impostos[IMPOSTO_IRRF].codigo;
  return !codigo.empty() && CodigoNaLista(codigo);
}

// Decides whether a treasury entry is kept in m_lancamentos for AdicionaRetencoes. The tests that
// need only the entry come first, and the person and the values are read only for those that pass.
// An entry left out answers S_OK, so a failure means that the person could not be read.
HRESULT CNotasFiscais::ConsideraLancamento(LONG indice)
{
  const tagREG_TESOURARIAPS lancamento = m_recPagTes.GetLancamento(indice);
  // Under the entry-date kind the server answers every entry up to the
  // period's end: those before it belong to earlier statements.
  if (!DentroDoPeriodo(lancamento.dataLancamento))
    return S_OK;
  const LONG cfrt = lancamento.clienteFornecedor;
  if (cfrt == 0 || !CfrtNaLista(cfrt))
    return S_OK;
  // Its values count only where they can add a retention or a base, or
  // while no IRRF code has been met to date the other taxes by settlement.
  // Most entries withhold nothing: their person is not read.
  const bool retidos = m_regVEDROLPS.cSomenteResumo == 1 || (lancamento.tipoRetencao & BITS_IMPOSTOS) != 0;
  const bool bases = DeclaraBases(lancamento);
  const bool procuraIrrf =
      m_regVEDROLPS.cTipoData != TIPO_DATA_BAIXA && !m_irrfNasNotas && !m_irrfNosLancamentos;
  if (!retidos && !bases && !procuraIrrf)
    return S_OK;
  char tipoPessoa = 0;
  char tipoCadastro = 0;
  if (const HRESULT hr = Pessoa(cfrt, tipoPessoa, tipoCadastro); FAILED(hr))
    return hr;
  // Register types 'C', blank and zero end here, before their IRRF code could set
  // m_irrfNosLancamentos.
  if (tipoCadastro == 'C' || tipoCadastro == ' ' || tipoCadastro == 0)
    return S_OK;
  const CRecPagTes::REG_VALORES_LANCAMENTO valores = m_recPagTes.GetValoresLancamento(indice);
  LancamentoRetido retido;
  retido.lancamento = lancamento;
  retido.impostos = Impostos(valores);
  CorrigeCodigosBases(retido.impostos, tipoPessoa, valores.valorAdiantamento);
  // Has to come before the next return: an entry read just to look for IRRF sets the flag although
  // it is not kept itself.
  m_irrfNosLancamentos = m_irrfNosLancamentos || TemIrrf(retido.impostos);
  if (!retidos && !bases)
    return S_OK;
  retido.adiantamento = valores.valorAdiantamento;
  retido.irrfRetido = valores.valorIrrf;
  // The combined retention and the three separate taxes are added together, so either way of
  // withholding leaves a non-zero sum.
  retido.demaisRetidos = CyDe(valores.valorPisCofinsCsll.int64 + valores.valorPis.int64 + valores.valorCofins.int64 +
                              valores.valorCsll.int64);
  // The accounts of the entry are summed only when a base without retention is really to be
  // declared, which spares the reading for the others.
  if (bases && m_listas.temContas) {
    const BasesSemRetencao quais =
        QuaisBases(lancamento.tipoRetencao, retido.irrfRetido, retido.demaisRetidos, tipoPessoa);
    if (quais.irrf || quais.demais)
      retido.somaContas = SomaContasLancamento(indice);
  }
  m_lancamentos.push_back(std::move(retido));
  return S_OK;
}

// Turns the kept invoices and entries into retentions, then adds the bases. Both IRRF flags must
// be final by now, so CorrigeCodigoValor and every call of ConsideraLancamento come before it. The
// first failure ends the work and leaves what was already added in place.
HRESULT CNotasFiscais::AdicionaRetencoes()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::AdicionaRetencoes");
  const BYTE tipoData = m_regVEDROLPS.cTipoData;
  BYTE tipoDataDemais = tipoData;  // the date kind of the taxes other than IRRF
  // With a listed IRRF code anywhere, the other taxes go by settlement while IRRF keeps the
  // report's own kind. With kind 0 and such a code, IRRF is dated by issue and PIS by each
  // settlement; without one, both are dated by issue.
  if (tipoData != TIPO_DATA_BAIXA && (m_irrfNasNotas || m_irrfNosLancamentos))
    tipoDataDemais = TIPO_DATA_BAIXA;
  for (std::size_t n = 0; n < m_notas.size(); ++n) {
    const ItemNota& item = m_notas[n];
    ImpostoDaNota irrf = item.impostos[IMPOSTO_IRRF];
    // These invoices take the gross value as their IRRF base, even over a base already given, and
    // their IRRF follows the date kind of the other taxes.
    const bool pessoaFisica = item.nota.tipoIrrf == NOTA_IRRF_PESSOA_FISICA;
    if (pessoaFisica)
      irrf.base = item.nota.valorBruto;
    if (const HRESULT hr = AdicionaDaNota(n, irrf, 0x01, pessoaFisica ? tipoDataDemais : tipoData); FAILED(hr))
      return hr;
    for (const ImpostoRetido imposto : {IMPOSTO_PIS, IMPOSTO_COFINS, IMPOSTO_CSLL, IMPOSTO_PCC})
      if (const HRESULT hr = AdicionaDaNota(n, item.impostos[imposto], BitDoImposto(imposto), tipoDataDemais);
          FAILED(hr))
        return hr;
  }
  for (const LancamentoRetido& retido : m_lancamentos) {
    if (const HRESULT hr = AdicionaDoLancamento(retido); FAILED(hr))
      return hr;
    if (const HRESULT hr = AdicionaBasesLancamento(retido); FAILED(hr))
      return hr;
  }
  return AdicionaBasesTitulos(tipoDataDemais, tipoDataDemais);
}

// Adds one tax of one invoice, either whole under the date of its first title or in parts, one for
// each settlement in the period. `bit` is the tax's flag in the title; `tipoData` is the date kind
// chosen for this tax, which can differ from the report's.
HRESULT CNotasFiscais::AdicionaDaNota(std::size_t indiceNota, const ImpostoDaNota& imposto, BYTE bit, BYTE tipoData)
{
  if (imposto.valor.int64 == 0 || !CodigoNaLista(imposto.codigo))
    return S_OK;
  const ItemNota& item = m_notas[indiceNota];
  const CRecPagTes::REG_NOTA& nota = item.nota;
  const bool irrf = bit == 0x01;
  // Tests the report's own date kind, not `tipoData`: in a report by issue date, IRRF of an
  // invoice issued before the period is left out even when it would be dated by settlement.
  if (irrf && m_regVEDROLPS.cTipoData == 0 && nota.data < m_regVEDROLPS.iDataInicial)
    return S_OK;
  const bool todas = m_regVEDROLPS.cSomenteResumo == 1;
  const std::string numero = std::string(TextoDoCampo(nota.numero));

  // What the entries of this tax have in common; customer, date, base and tax are set further
  // down, for each way of dating.
  ItemRetencao base;
  base.codigo = imposto.codigo;
  base.documento = numero;
  base.d1 = nota.valorTipo52;
  base.d2 = nota.valorTipo53;
  base.d3 = nota.valorTipo54;
  // The fourth deduction counts only when the report asks for corrected values; otherwise it is
  // zero and adds nothing to the sum.
  base.d4 = m_regVEDROLPS.cCorrigirValores == 1 ? nota.valorTipo55 : CY{};
  base.deducoes.int64 = base.d1.int64 + base.d2.int64 + base.d3.int64 + base.d4.int64;

  // The first title speaks for the whole invoice: its flags decide whether the tax counts, and its
  // customer and date go into the entry, so the tax is added once however many titles there are.
  if (tipoData != TIPO_DATA_BAIXA) {
    const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(item.titulos.front());
    if ((BitsDoTitulo(titulo) & bit) == 0 && !todas)
      return S_OK;
    base.cfrt = titulo.clienteFornecedor;
    base.data = tipoData == 0 ? titulo.emissao : titulo.dataEntSai;
    base.base = imposto.base;
    base.imposto = imposto.valor;
    return AdicionaRetencao(std::move(base));
  }

  // Shared out over the settlements of the period of every title of the invoice.
  for (const LONG indice : item.titulos) {
    const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
    // Judged for each title, so one invoice can add parts for some titles and none for others.
    const bool retido = (BitsDoTitulo(titulo) & bit) != 0 || todas;
    for (WORD b = 0, n = m_recPagTes.GetQuantidadeBaixas(indice); b < n; ++b) {
      const tagREG_BAIXAPS baixa = m_recPagTes.GetBaixa(indice, b);
      if (!DentroDoPeriodo(baixa.dataBaixa))
        continue;
      // A settlement without this retention adds no entry. Instead it drops the invoice kept for
      // the same month and customer, provided that the number kept is this invoice's; another
      // invoice's number stays.
      if (!retido) {
        char tipoPessoa = 0;
        if (const HRESULT hr = TipoPessoa(titulo.clienteFornecedor, tipoPessoa); FAILED(hr))
          return hr;
        const std::pair<WORD, LONG> chave{MesDaNotaGuardada(titulo, baixa.dataBaixa, irrf, tipoPessoa),
                                          LONG{titulo.clienteFornecedor}};
        if (const auto guardado = m_numerosGuardados.find(chave);
            guardado != m_numerosGuardados.end() && guardado->second == numero) {
          // The two maps share their key and are emptied together. `chave` is a local copy, so it
          // still holds after the first erase.
          m_numerosGuardados.erase(guardado);
          m_notasGuardadas.erase(chave);
        }
        continue;
      }
      // The settlement's principal, set against the invoice's net value, gives the part of base
      // and tax that this settlement carries.
      const CY valorBaixa = CyDe(baixa.valorPrincipal.int64);
      ItemRetencao parte = base;
      parte.cfrt = titulo.clienteFornecedor;
      parte.data = baixa.dataBaixa;
      parte.base = CalculaProporcional(imposto.base, valorBaixa, nota.valorLiquido);
      parte.imposto = CalculaProporcional(imposto.valor, valorBaixa, nota.valorLiquido);
      if (const HRESULT hr = AdicionaRetencao(std::move(parte)); FAILED(hr))
        return hr;
    }
  }
  return S_OK;
}

// Adds the taxes of a treasury entry whole, dated by the entry itself. A tax needs a non-zero
// value, a listed code and its flag in the entry; cSomenteResumo 1 waives the flag but not the
// other two.
HRESULT CNotasFiscais::AdicionaDoLancamento(const LancamentoRetido& retido)
{
  const tagREG_TESOURARIAPS& lancamento = retido.lancamento;
  const ImpostosRetidos& impostos = retido.impostos;
  const bool todas = m_regVEDROLPS.cSomenteResumo == 1;
  for (int i = 0; i < QTDE_IMPOSTOS; ++i) {
    const ImpostoRetido imposto = static_cast<ImpostoRetido>(i);
    const ImpostoDaNota& valores = impostos[imposto];
    if (valores.valor.int64 == 0 || !CodigoNaLista(valores.codigo))
      continue;
    if ((lancamento.tipoRetencao & BitDoImposto(imposto)) == 0 && !todas)
      continue;
    ItemRetencao item;
    item.cfrt = lancamento.clienteFornecedor;
    item.codigo = valores.codigo;
    item.data = lancamento.dataLancamento;
    item.documento = "Tesouraria " + std::string(TextoDoCampo(lancamento.numeroDocumento));
    item.base = valores.base;
    item.imposto = valores.valor;
    if (const HRESULT hr = AdicionaRetencao(std::move(item)); FAILED(hr))
      return hr;
  }
  return S_OK;
}

// The one place here where a retention enters both the totals and the list, which keeps the two in
// step. The person type is read first, so a failure changes neither.
HRESULT CNotasFiscais::AdicionaRetencao(ItemRetencao item)
{
  char tipoPessoa = 0;
  if (const HRESULT hr = TipoPessoa(item.cfrt, tipoPessoa); FAILED(hr))
    return hr;
  // The totals read the item before it is moved into the list; the other way round they would find
  // it emptied.
  m_totais.Adiciona(item, tipoPessoa);
  m_retencoes.push_back(std::move(item));
  return S_OK;
}

// Chooses the totals to be shown. A month is judged by the year's total of the same code and
// customer, not by its own amount, so a small month stays when its year is declarable; without a
// year's total it is dropped.
HRESULT CNotasFiscais::SelecionaTotais()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::SelecionaTotais");
  const bool dirf = m_regVEDROLPS.cTipoRelatorio == 3;
  for (TotalRetencao& total : m_totais.Todos()) {
    // The return lists no yearly totals, yet they stay in m_totais, where the search below needs
    // them.
    if (dirf && total.periodo == m_totais.PeriodoAno())
      continue;
    char tipoPessoa = 0;
    if (const HRESULT hr = TipoPessoa(total.cfrt, tipoPessoa); FAILED(hr))
      return hr;
    const TotalRetencao* ano = m_totais.Procura(total.codigo, total.cfrt, m_totais.PeriodoAno());
    if (ano != nullptr && Declaravel(*ano, tipoPessoa))
      m_selecionados.push_back(std::move(total));
  }
  // The statement is ordered by customer, code and period; the return keeps the order in which
  // m_totais holds them.
  if (!dirf)
    std::stable_sort(m_selecionados.begin(), m_selecionados.end(), [](const TotalRetencao& a, const TotalRetencao& b) {
      return std::tie(a.cfrt, a.codigo, a.periodo) < std::tie(b.cfrt, b.codigo, b.periodo);
    });
  return S_OK;
}
