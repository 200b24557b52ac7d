// CNotasFiscais: the bases without withholding. With a title-kind or an
// account list, the titles and treasury entries whose taxes were not
// withheld still declare their bases (income tax, and for legal entities
// PIS, COFINS, CSLL and the combined retention), in the share of the
// listed accounts.
#include "reportserver/accounting/CNotasFiscais.h"

#include <cstring>
#include <string>

#include "framework/CTimer.h"
#include "servers/store/TextoCampo.h"

namespace {

// Masks over the retention bits of a title or entry. 0x78 is 0x08 + 0x10 + 0x20 + 0x40, so one set
// bit among the four is enough to count as withheld.
constexpr BYTE BIT_IRRF = 0x01;
constexpr BYTE BITS_DEMAIS = 0x78;  // combined retention, PIS, COFINS, CSLL
constexpr BYTE TIPO_DATA_BAIXA = 2;
// The PIS/COFINS/CSLL withholding began on 01/02/2004; this is 31/01/2004.
constexpr WORD ULTIMO_DIA_SEM_PCC = 57010;
// A base of this group is entered once under each of these codes, so one invoice can give four
// entries.
constexpr const char* kCodigosDemais[] = {"5952", "5979", "5960", "5987"};

// Anything other than 'J' gets the code for individuals.
const char* CodigoIrrf(char tipoPessoa) { return tipoPessoa == 'J' ? "1708" : "0588"; }

bool CodigoDemais(std::string_view codigo)
{
  for (const char* demais : kCodigosDemais)
    if (codigo == demais)
      return true;
  return false;
}

// The title's document text up to its last '-' (the whole text without one).
std::string DocumentoSemParcela(const tagREG_RECPAGPS& titulo)
{
  const std::string documento(TextoDoCampo(titulo.numeroTitulo));
  const std::size_t traco = documento.rfind('-');
  // Cutting at the last dash keeps earlier ones: "AB-12-3" gives "AB-12".
  return traco == std::string::npos ? documento : documento.substr(0, traco);
}

// The sum of the listed accounts' lines of one title or entry.
template <class Linha>
CY SomaDasContas(WORD linhas, const Linha& linha, const std::set<LONG>& contas)
{
  // Lines are added with their sign, so reversals among the listed accounts lower the sum, which
  // can end at zero or below; the callers then declare no base.
  CY soma{};
  for (WORD l = 0; l < linhas; ++l) {
    const CRecPagTes::REG_CONTABIL contabil = linha(l);
    if (contas.contains(contabil.iConta))
      soma.int64 += contabil.vValor.int64;
  }
  return soma;
}

}  // namespace

// cSomenteResumo chooses the test: 1 looks at the amounts withheld, 0 at the retention bits, and
// any other value asks for no base. An item with bit 0x01 set but no income tax amount gets its
// base under 1 and not under 0. The second group is for legal entities alone.
CNotasFiscais::BasesSemRetencao CNotasFiscais::QuaisBases(BYTE bits, CY irrf, CY demais, char tipoPessoa) const
{
  BasesSemRetencao bases;
  if (m_regVEDROLPS.cSomenteResumo == 1) {
    bases.irrf = irrf.int64 == 0;
    bases.demais = tipoPessoa == 'J' && demais.int64 == 0;
  } else if (m_regVEDROLPS.cSomenteResumo == 0) {
    bases.irrf = (bits & BIT_IRRF) == 0;
    bases.demais = tipoPessoa == 'J' && (bits & BITS_DEMAIS) == 0;
  }
  return bases;
}

// Needs a title-kind or account list in the request as well as one of three transaction codes.
bool CNotasFiscais::DeclaraBases(const tagREG_TESOURARIAPS& lancamento) const
{
  const BYTE transacao = lancamento.transacao;
  return ComBasesSemRetencao() && (transacao == 5 || transacao == 8 || transacao == 22);
}

// Reads the lines from m_recPagTes by index, so it must run while that entry is loaded; later
// steps use the sum kept in LancamentoRetido.
CY CNotasFiscais::SomaContasLancamento(LONG indice)
{
  return SomaDasContas(m_recPagTes.GetQuantidadeContabeisLancamento(indice), [&](WORD l) {
    return m_recPagTes.GetContabilLancamento(indice, l);
  }, m_listas.contas);
}

HRESULT CNotasFiscais::AdicionaBasesLancamento(const LancamentoRetido& retido)
{
  const tagREG_TESOURARIAPS& lancamento = retido.lancamento;
  if (!DeclaraBases(lancamento))
    return S_OK;
  // The advance amount, when there is one, replaces the entry's own value as the base.
  const CY base = retido.adiantamento.int64 != 0 ? retido.adiantamento : CyDe(lancamento.valor.int64);
  char tipoPessoa = 0;
  if (const HRESULT hr = TipoPessoa(lancamento.clienteFornecedor, tipoPessoa); FAILED(hr))
    return hr;
  const BasesSemRetencao bases = QuaisBases(lancamento.tipoRetencao, retido.irrfRetido, retido.demaisRetidos, tipoPessoa);
  if (bases.irrf)
    if (const HRESULT hr = AdicionaBaseCalculoLancamentos(retido, base, CodigoIrrf(tipoPessoa)); FAILED(hr))
      return hr;
  if (bases.demais)
    for (const char* codigo : kCodigosDemais)
      if (const HRESULT hr = AdicionaBaseCalculoLancamentos(retido, base, codigo); FAILED(hr))
        return hr;
  return S_OK;
}

HRESULT CNotasFiscais::AdicionaBaseCalculoLancamentos(const LancamentoRetido& retido, CY base, const char* codigo)
{
  const tagREG_TESOURARIAPS& lancamento = retido.lancamento;
  if (m_listas.temContas) {
    // With an account list, an entry without a positive sum in those accounts declares nothing.
    // Otherwise the base shrinks to their share: lines of 300,00 in an entry of 1.000,00 leave 30%
    // of it.
    if (retido.somaContas.int64 <= 0)
      return S_OK;
    base = CalculaProporcional(retido.somaContas, base, CyDe(lancamento.valor.int64));
  }
  ItemRetencao item;
  item.cfrt = lancamento.clienteFornecedor;
  item.codigo = codigo;
  item.data = lancamento.dataLancamento;
  // The prefix tells a treasury document from an invoice number in the same list of retention
  // entries.
  item.documento = "Tesouraria " + std::string(TextoDoCampo(lancamento.numeroDocumento));
  item.base = base;
  return AdicionaBase(std::move(item));
}

HRESULT CNotasFiscais::AdicionaBasesTitulos(BYTE tipoDataIrrf, BYTE tipoDataDemais)
{
  if (!ComBasesSemRetencao())
    return S_OK;
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::AdicionaBasesTitulos");
  for (LONG indice = 0, n = m_recPagTes.GetQuantidadeTitulos(); indice < n; ++indice) {
    const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
    // The title-kind filter applies when that list was given; a request with just an account list
    // lets titles of any kind through.
    if (m_listas.temTiposTitulo && !m_listas.tiposTitulo.contains(titulo.tipoDocumento))
      continue;
    char tipoPessoa = 0;
    char tipoCadastro = 0;
    if (const HRESULT hr = Pessoa(titulo.clienteFornecedor, tipoPessoa, tipoCadastro); FAILED(hr))
      return hr;
    // A blank or zero register type excludes the title.
    if (tipoCadastro == ' ' || tipoCadastro == 0)
      continue;
    const LONG cfrt = titulo.clienteFornecedor;
    // Keeps another instalment of an invoice already counted from declaring its base again:
    // "1234-2" is skipped when "1234" is in the set for the same supplier. This concerns legal
    // entities' titles without retention bits, under date kinds 0 and 1.
    if (tipoPessoa == 'J' && titulo.tipoRetencao == 0 && m_regVEDROLPS.cTipoData <= 1 &&
        m_titulosContados.contains({cfrt, DocumentoSemParcela(titulo)}))
      continue;
    std::vector<CRecPagTes::REG_NOTA> notas = NotasDoTitulo(indice);
    if (notas.empty()) {  // the title stands for its own invoice
      CRecPagTes::REG_NOTA& substituta = notas.emplace_back();
      // One byte less than the field is copied, leaving room for the terminator.
      std::memcpy(substituta.numero, titulo.numeroTitulo, sizeof substituta.numero - 1);
      substituta.valorBruto = substituta.valorLiquido = CyDe(titulo.valorTitulo.int64);
    }
    for (const CRecPagTes::REG_NOTA& nota : notas)
      if (const HRESULT hr = AdicionaBasesNota(indice, nota, tipoPessoa, tipoDataIrrf, tipoDataDemais); FAILED(hr))
        return hr;
  }
  return S_OK;
}

HRESULT CNotasFiscais::AdicionaBasesNota(LONG indice, const CRecPagTes::REG_NOTA& nota, char tipoPessoa,
                                         BYTE tipoDataIrrf, BYTE tipoDataDemais)
{
  // The four amounts are added because one test covers the group: tax withheld under any of them
  // keeps the others from getting a base when amounts decide.
  const CY demais =
      CyDe(nota.valorPisCofinsCsll.int64 + nota.valorPis.int64 + nota.valorCofins.int64 + nota.valorCsll.int64);
  const BasesSemRetencao bases =
      QuaisBases(BitsDoTitulo(m_recPagTes.GetTitulo(indice)), nota.valorIrrf, demais, tipoPessoa);
  if (bases.irrf) {
    // Income tax of legal entities follows the request's date kind, that of others the kind the
    // caller passed; the second group has its own.
    const BYTE tipoData = tipoPessoa == 'J' ? m_regVEDROLPS.cTipoData : tipoDataIrrf;
    if (const HRESULT hr = AdicionaBaseCalculoTitulos(indice, nota, CodigoIrrf(tipoPessoa), tipoData); FAILED(hr))
      return hr;
  }
  if (bases.demais)
    for (const char* codigo : kCodigosDemais)
      if (const HRESULT hr = AdicionaBaseCalculoTitulos(indice, nota, codigo, tipoDataDemais); FAILED(hr))
        return hr;
  return S_OK;
}

HRESULT CNotasFiscais::AdicionaBaseCalculoTitulos(LONG indice, const CRecPagTes::REG_NOTA& nota, const char* codigo,
                                                  BYTE tipoData)
{
  const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  // Date kinds other than settlement give one base on the whole gross amount, dated at issue for 0
  // and at entry or exit for the rest.
  if (tipoData != TIPO_DATA_BAIXA)
    return AdicionaBaseCalculo(indice, nota, codigo, nota.valorBruto, tipoData == 0 ? titulo.emissao : titulo.dataEntSai);
  // By settlement, a title paid in parts gives one base for each payment inside the period, dated
  // on that payment. Paying half of the title takes half of the invoice's gross amount, and
  // payments outside the period leave their part out.
  for (WORD b = 0, n = m_recPagTes.GetQuantidadeBaixas(indice); b < n; ++b) {
    const tagREG_BAIXAPS baixa = m_recPagTes.GetBaixa(indice, b);
    if (!DentroDoPeriodo(baixa.dataBaixa))
      continue;
    const CY base = CalculaProporcional(CyDe(baixa.valorPrincipal.int64), nota.valorBruto, CyDe(titulo.valorTitulo.int64));
    if (const HRESULT hr = AdicionaBaseCalculo(indice, nota, codigo, base, baixa.dataBaixa); FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT CNotasFiscais::AdicionaBaseCalculo(LONG indice, const CRecPagTes::REG_NOTA& nota, const char* codigo, CY base,
                                           WORD data)
{
  const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  if (m_listas.temContas) {
    const CY soma = SomaDasContas(m_recPagTes.GetQuantidadeContabeisTitulo(indice), [&](WORD l) {
      return m_recPagTes.GetContabilTitulo(indice, l);
    }, m_listas.contas);
    // As with treasury entries, no positive sum in the listed accounts means no base. The share
    // here is measured against the title's value.
    if (soma.int64 <= 0)
      return S_OK;
    base = CalculaProporcional(soma, base, CyDe(titulo.valorTitulo.int64));
  }
  ItemRetencao item;
  item.cfrt = titulo.clienteFornecedor;
  item.codigo = codigo;
  item.data = data;
  item.documento = std::string(TextoDoCampo(nota.numero));
  // Relates the base to the title's value and the invoice's net amount. For a title standing for
  // its own invoice the two are equal.
  item.base = CalculaProporcional(base, CyDe(titulo.valorTitulo.int64), nota.valorLiquido);
  return AdicionaBase(std::move(item));
}

// Bases from titles and from treasury entries meet here, so both obey the code list and the
// starting date before joining the retentions.
HRESULT CNotasFiscais::AdicionaBase(ItemRetencao item)
{
  if (!CodigoNaLista(item.codigo))
    return S_OK;
  // The date limit affects the four codes of the group; income tax bases pass whatever their date.
  // An item dated 31/01/2004 is left out and one of 01/02/2004 goes in.
  if (CodigoDemais(item.codigo) && item.data <= ULTIMO_DIA_SEM_PCC)
    return S_OK;
  return AdicionaRetencao(std::move(item));
}
