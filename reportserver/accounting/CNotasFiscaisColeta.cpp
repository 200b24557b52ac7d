// CNotasFiscais: the invoices of the titles, the invoices settlements
// store, the flags of the retention titles and the treasury entries.
#include "reportserver/accounting/CNotasFiscais.h"


#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "servers/store/TextoCampo.h"

namespace {

// Treasury entries read from the server per call.
constexpr LONG BLOCO_LANCAMENTOS = 4096;

// Compares the invoice's five codes with the list as whole strings, and one match is enough. An
// empty set never matches, which is why ColetaNotas checks that the list is not empty before it
// asks.
bool TemCodigo(const CRecPagTes::REG_NOTA& nota, const std::set<std::string>& codigos)
{
  for (const std::string_view codigo :
       {TextoDoCampo(nota.codigoCofins), TextoDoCampo(nota.codigoCsll), TextoDoCampo(nota.codigoIrrf),
        TextoDoCampo(nota.codigoPis), TextoDoCampo(nota.codigoPisCofinsCsll)})
    if (codigos.contains(std::string(codigo)))
      return true;
  return false;
}

}  // namespace

// Works on copies, so the net values changed here do not reach the invoices held by m_recPagTes.
// With retentions, two invoices of 100.00 and 50.00 both come back with 150.00; a single invoice
// keeps its own value.
std::vector<CRecPagTes::REG_NOTA> CNotasFiscais::NotasDoTitulo(LONG indice)
{
  const WORD quantidade = m_recPagTes.GetQuantidadeNotas(indice);
  std::vector<CRecPagTes::REG_NOTA> notas;
  notas.reserve(quantidade);
  // Summed in the integer units of CY, so no rounding enters: 100.00 and 50.00 are 1000000 +
  // 500000 = 1500000.
  CY somaValores{};
  for (WORD n = 0; n < quantidade; ++n) {
    notas.push_back(m_recPagTes.GetNota(indice, n));
    somaValores.int64 += notas.back().valorLiquido.int64;
  }
  // The retentions share each invoice out over the whole of the title's.
  if (Retencoes() && quantidade > 1)
    for (CRecPagTes::REG_NOTA& nota : notas)
      nota.valorLiquido = somaValores;
  return notas;
}

// Appends the titles one by one in the given order and stores their invoices. A title's index in
// m_recPagTes is its identity here: m_faturas and the titulos of each ItemNota refer to it, so a
// title may only be dropped while it is the last one and no stored invoice points to it.
HRESULT CNotasFiscais::ColetaNotas(const TitulosLidos& titulos, const std::vector<std::size_t>& ordem)
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::ColetaNotas");
  const bool retencoes = Retencoes();
  for (const std::size_t posicao : ordem) {
    // The -1 appends, so the new title's index is the count less one.
    m_recPagTes.SetTitulo(titulos.Titulo(posicao), -1);
    const LONG indice = m_recPagTes.GetQuantidadeTitulos() - 1;
    if (!retencoes)  // the invoices' lines print the fatura
      m_faturas[indice] = m_recPagTes.GetFatura(indice);
    // Marks where this title's own invoices begin in m_notas. An invoice that an earlier title
    // already stored lies before the mark and is not filed again below.
    const std::size_t antes = m_notas.size();
    const std::vector<CRecPagTes::REG_NOTA> notas = NotasDoTitulo(indice);
    bool comNota = false;
    // The loop runs over the title's full list and skips inside it, so n stays the invoice's
    // position in the title, which the calls for its destaques need.
    for (WORD n = 0, quantidade = static_cast<WORD>(notas.size()); n < quantidade; ++n) {
      const CRecPagTes::REG_NOTA& nota = notas[n];
      if (!retencoes && !m_listas.codigos.empty() && !TemCodigo(nota, m_listas.codigos))
        continue;
      CY destaques{};
      for (WORD d = 0, nd = m_recPagTes.GetQuantidadeDestaques(indice, n); d < nd; ++d)
        destaques.int64 += m_recPagTes.GetDestaque(indice, n, d).valor.int64;
      if (const HRESULT hr = GuardaNota(indice, nota, destaques); FAILED(hr))
        return hr;
      // Also set when GuardaNota only added the title to an invoice already stored, since that
      // invoice now refers to the title's index.
      comNota = true;
    }
    // GuardaNotaDasBaixas has to come first: it chooses the month from the title's tipoRetencao,
    // which MarcaRetencoesDaBaixa then replaces.
    if (retencoes && m_regVEDROLPS.cSomenteResumo != 1) {
      for (std::size_t n = antes; n < m_notas.size(); ++n)
        GuardaNotaDasBaixas(indice, n);
      if (const HRESULT hr = MarcaRetencoesDaBaixa(indice); FAILED(hr))
        return hr;
      if (const HRESULT hr = RetencoesDasBaixas(indice); FAILED(hr))
        return hr;
    }
    // A title with no invoice of the report is asked for nothing more
    // unless the bases without withholding walk every title.
    if (!comNota && !(retencoes && ComBasesSemRetencao())) {
      // The next title appended takes the same index, so the entry must go together with the
      // title.
      m_faturas.erase(indice);
      m_recPagTes.RemoveUltimoTitulo();
    }
  }
  return S_OK;
}

HRESULT CNotasFiscais::GuardaNota(LONG indice, CRecPagTes::REG_NOTA nota, CY destaques)
{
  const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  const auto chave = std::make_tuple(LONG{titulo.clienteFornecedor}, std::string(TextoDoCampo(nota.numero)),
                                     LONGLONG{nota.valorBruto.int64});
  if (const auto achada = m_mapNotas.find(chave); achada != m_mapNotas.end()) {
    m_notas[achada->second].titulos.push_back(indice);
    return S_OK;
  }
  ItemNota item;
  // Three separate amounts under the combined code are moved into the combined field and then
  // zeroed, so that they are not counted twice: 6.50 + 30.00 + 10.00 becomes 46.50. The base is
  // taken from PIS alone, not summed.
  if (nota.valorPis.int64 > 0 && std::string(TextoDoCampo(nota.codigoPisCofinsCsll)) == "5952") {
    nota.valorPisCofinsCsll.int64 += nota.valorPis.int64 + nota.valorCofins.int64 + nota.valorCsll.int64;
    nota.valorPis = nota.valorCofins = nota.valorCsll = CY{};
    nota.basePisCofinsCsll = nota.basePis;
    item.pccAgrupado = true;
  }
  // A legal entity's title that kept the income tax of its invoice: the
  // bases without withholding leave its other instalments out.
  if (Retencoes() && ComBasesSemRetencao() && titulo.tipoRetencao == 0x01 && m_regVEDROLPS.cTipoData <= 1) {
    // The equality above lets in a title whose only bit is 0x01; one with a further bit is not
    // recorded. A failed read returns before the invoice is stored or mapped.
    char tipoPessoa = 0;
    if (const HRESULT hr = TipoPessoa(titulo.clienteFornecedor, tipoPessoa); FAILED(hr))
      return hr;
    if (tipoPessoa == 'J')
      m_titulosContados.emplace(LONG{titulo.clienteFornecedor}, std::string(TextoDoCampo(titulo.numeroTitulo)));
  }
  item.nota = nota;
  item.destaques = destaques;
  item.titulos.push_back(indice);
  // The size is read before the push_back, so it is the position the item is about to take. In the
  // opposite order the map would point one past it.
  m_mapNotas.emplace(chave, m_notas.size());
  m_notas.push_back(std::move(item));
  return S_OK;
}

// Gives the month under which an invoice's deductions are filed. With tipoData 0, an invoice
// issued in March and settled in May goes to March for a legal entity with income tax withheld,
// and to May otherwise. A tipoData above 2 gives 0, so all months of a beneficiary share one key.
WORD CNotasFiscais::MesDaNotaGuardada(const tagREG_RECPAGPS& titulo, WORD dataBaixa, bool irrf, char tipoPessoa) const
{
  const BYTE tipoData = m_regVEDROLPS.cTipoData;
  if (tipoData == 2)
    return DataParaMesAno(dataBaixa);
  if (tipoData > 1)
    return 0;
  if (irrf && tipoPessoa == 'J')
    return DataParaMesAno(tipoData == 0 ? titulo.emissao : titulo.dataEntSai);
  return DataParaMesAno(dataBaixa);
}

// Files the invoice's deductions and number once per settlement of the title, by month and
// beneficiary. The assignment replaces: when two settlements or two invoices meet on the same key,
// the last one stands. A title without settlements files nothing.
void CNotasFiscais::GuardaNotaDasBaixas(LONG indice, std::size_t indiceNota)
{
  tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  ItemNota& item = m_notas[indiceNota];
  if (item.titulos.front() != indice)  // a further title of an invoice already stored
    return;
  char tipoPessoa = 0;
  if (FAILED(TipoPessoa(titulo.clienteFornecedor, tipoPessoa)))
    tipoPessoa = 0;  // the read fails again, and is answered, where the taxes are added
  const CRecPagTes::REG_NOTA& nota = item.nota;
  // The fourth deduction counts only when cCorrigirValores is 1; otherwise it is zero.
  const DeducoesNota deducoes{nota.valorTipo52, nota.valorTipo53, nota.valorTipo54,
                              m_regVEDROLPS.cCorrigirValores == 1 ? nota.valorTipo55 : CY{}};
  const bool irrf = (titulo.tipoRetencao & 0x01) != 0;
  const WORD baixas = m_recPagTes.GetQuantidadeBaixas(indice);
  for (WORD b = 0; b < baixas; ++b) {
    const tagREG_BAIXAPS baixa = m_recPagTes.GetBaixa(indice, b);
    const std::pair<WORD, LONG> chave{MesDaNotaGuardada(titulo, baixa.dataBaixa, irrf, tipoPessoa),
                                      LONG{titulo.clienteFornecedor}};
    m_notasGuardadas[chave] = deducoes;
    m_numerosGuardados[chave] = std::string(TextoDoCampo(nota.numero));
  }
  if (baixas > 0 && item.pccAgrupado) {
    titulo.tipoRetencao |= 0x08;
    m_recPagTes.SetTitulo(titulo, indice);
  }
}

// Rebuilds the title's tipoRetencao from its retention titles. A title not marked 'S', or without
// settlements, keeps the bits it had.
HRESULT CNotasFiscais::MarcaRetencoesDaBaixa(LONG indice)
{
  tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  if (titulo.retencao != 'S' || m_recPagTes.GetQuantidadeBaixas(indice) == 0)
    return S_OK;
  if (const HRESULT hr = m_recPagTes.BuscaRetencao(indice, titulo.tipo == 'R' ? 4 : 2); FAILED(hr))
    return hr;
  // Types 0x01 and 0x08 with origin 1 combine to 0x09. The result replaces the title's old bits,
  // so without any retention of origin 1 the title ends with 0.
  BYTE bits = 0;
  for (WORD r = 0, n = m_recPagTes.GetQuantidadeRetencoes(indice); r < n; ++r) {
    const tagREG_RECPAGPS retencao = m_recPagTes.GetRetencao(indice, r);
    if (retencao.origemRetencao == 1)
      bits |= retencao.tipoRetencao;
  }
  titulo.tipoRetencao = bits;
  m_recPagTes.SetTitulo(titulo, indice);
  return S_OK;
}

// Adds one withholding for each non-zero tax of each settlement dated within the period, provided
// its code is on the list. A settlement that withheld only the combined tax therefore gives a
// single item, under 5952.
HRESULT CNotasFiscais::RetencoesDasBaixas(LONG indice)
{
  static constexpr const char* kCodigos[] = {"5952", "5979", "5960", "5987"};
  const tagREG_RECPAGPS titulo = m_recPagTes.GetTitulo(indice);
  for (WORD b = 0, n = m_recPagTes.GetQuantidadeBaixas(indice); b < n; ++b) {
    const tagREG_BAIXAPS baixa = m_recPagTes.GetBaixa(indice, b);
    if (!DentroDoPeriodo(baixa.dataBaixa))
      continue;
    // Must keep the order of kCodigos, since one index picks both the amount and its code.
    const CY valores[] = {CyDe(baixa.retencaoPisCofinsCsll.int64), CyDe(baixa.retencaoPis.int64),
                          CyDe(baixa.retencaoCofins.int64), CyDe(baixa.retencaoCsll.int64)};
    for (std::size_t i = 0; i < std::size(kCodigos); ++i) {
      if (valores[i].int64 == 0 || !CodigoNaLista(kCodigos[i]))
        continue;
      ItemRetencao item;
      item.cfrt = titulo.clienteFornecedor;
      item.codigo = kCodigos[i];
      item.imposto = valores[i];
      item.documento = "Baixa NF " + std::string(TextoDoCampo(titulo.numeroTitulo));
      item.data = baixa.dataBaixa;
      if (const HRESULT hr = AdicionaRetencao(std::move(item)); FAILED(hr))
        return hr;
    }
  }
  return S_OK;
}

HRESULT CNotasFiscais::ColetaLancamentos()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::ColetaLancamentos");
  // Zeroed first, so the selection fields not set below stay at zero.
  REG_SELECAO_LANCAMENTOS selecao{};
  selecao.filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  selecao.filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  selecao.filtro.tipoData = 'E';
  // The count reaches back to the first entries: those of months before the
  // period's (an entry's key holds its entry date's month) are not read.
  const WORD primeiroMes = DataParaMesAno(m_regVEDROLPS.iDataInicial);
  // The first function handles the entries of each block and passes on the first failure. The
  // second compares months only: with a period starting on 15 March, keys of the whole of March
  // pass. It relies on month codes that grow with time.
  return m_recPagTes.PercorreLancamentos(
      selecao, BLOCO_LANCAMENTOS,
      [this] {
        for (LONG i = 0, n = m_recPagTes.GetQuantidadeLancamentos(); i < n; ++i)
          if (const HRESULT hr = ConsideraLancamento(i); FAILED(hr))
            return hr;
        return S_OK;
      },
      [primeiroMes](const REG_PONTEIRO_PS& chave) { return WORD{chave.mesAno} >= primeiroMes; });
}
