/*
 * Runs the settlements report from the request to the generated output. Baixas picks the layout
 * and copies the request; BuscaTitulos then prepares the builder, the master record, the period
 * and the index conversion, in that order, because later steps use what earlier ones left in the
 * members. Titles are read in blocks, and the settlements of one title are sorted, filtered,
 * converted and printed before the next title is handled. The column printers take the current
 * title, its settlements, its values and its classification from members. A result other than S_OK
 * from the printing ends the run before the output is generated.
 */
#include "reportserver/receivables/CRelatorioBaixas.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "brastiel/CRelatorioInfoExtra.h"
#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/CodigoMensal.h"
#include "framework/CTimer.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"

namespace {

// Positions in the company master record.
constexpr std::size_t QUANTIDADE_INDICES = 15;
// The names fill the first 15 * 20 = 300 bytes of the record, name i starting at i * 20. The base
// currency at 432 lies outside that table.
constexpr std::size_t TAMANHO_NOME_INDICE = 20;
constexpr std::size_t MOEDA_BASE = 432;
constexpr std::size_t FORMATO_DATA = 595;
constexpr std::size_t OPCAO_RECEBER = 600;
constexpr std::size_t OPCAO_PAGAR = 601;

// Titles are read from the server in blocks of this many, so the run holds
// only the titles of the settlements it keeps.
constexpr LONG BLOCO_TITULOS = 4096;

// The programs that open a title or a settlement from a click on its code.
constexpr const char* PROGRAMAS_CLIQUE[2][2] = {
    {"ZRTitulosReceber", "ZRBaixasReceber"},
    {"ZRTitulosPagar", "ZRBaixasPagar"},
};
constexpr char ARGUMENTOS_CLIQUE[] = " -E\"%1\" -U%2 -L%3 -P\"%4\"";

// The search for the terminator stops at `largura`, so a name that fills its whole field does not
// run on into the next one.
CString TextoDoMestre(const REG_MESTRE_RECPAGPS& mestre, std::size_t posicao, std::size_t largura)
{
  const char* const inicio = reinterpret_cast<const char*>(mestre.bytes + posicao);
  return CString(inicio, static_cast<int>(strnlen(inicio, largura)));
}

// The order of one title's settlements: title key, date, number.
using OrdemBaixa = std::tuple<WORD, LONG, WORD, LONG>;

// The tuple compares from left to right: two settlements of one title on the same day are ordered
// by their number. Column 128 adds up settlements in this order.
OrdemBaixa Ordem(const tagREG_BAIXAPS& baixa)
{
  return OrdemBaixa{WORD(baixa.mesAno), LONG(baixa.numeroTitulo), WORD(baixa.dataBaixa), LONG(baixa.numeroBaixa)};
}

bool BaixaAntes(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b) { return Ordem(a) < Ordem(b); }

WORD Hoje() { return StringParaData(GetCurrentTime_CTime().Format("%d/%m/%y")); }

}  // namespace

// The request must not be null: its type is read before anything else. The code chosen here also
// decides EhPagar for the rest of the run, so it is set before BuscaTitulos.
HRESULT CRelatorioBaixas::Baixas(BSTR bsArquivo, BSTR bsRazaoSocial, BSTR bsModelo, REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::Baixas");
  switch (pRegVEDROLps->cTipoRelatorio) {
    case 1: m_strCodigoRelatorio = "BRE"; break;
    case 2: m_strCodigoRelatorio = "BPA"; break;
    default: return S_OK;
  }
  m_strArquivo = CString(bsArquivo);
  m_strRazaoSocial = CString(bsRazaoSocial);
  m_strModelo = CString(bsModelo);
  m_regVEDROLPS = *pRegVEDROLps;
  return BuscaTitulos();
}

// On failure the builder is gone again. If the receivables server cannot be had, the builder is
// already initialised and is therefore finished before it is dropped.
HRESULT CRelatorioBaixas::PreparaMontaRelatorio()
{
  if (const HRESULT hr = InicializaMontaRelatorio(m_strCodigoRelatorio); hr != S_OK) {
    m_pMontaRelatorio.reset();
    return hr;
  }
  m_pMontaRelatorio->GetRelatorioInfoExtras()->SetProcesso(EhPagar() ? 1 : 0);
  m_pMontaRelatorio->SetListarDetalhesNoTotal(1);
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr)) {
    m_pMontaRelatorio->Finaliza();
    m_pMontaRelatorio.reset();
    return hr;
  }
  return S_OK;
}

// The master record, with the base currency's name as index 0.
HRESULT CRelatorioBaixas::LeMestre()
{
  if (const HRESULT hr = GetMestre(&m_mestre); FAILED(hr))
    return hr;
  // Slot 0 of the index names becomes the base currency, so NomeIndice(0) and the table given to
  // CarregaIndices both answer it. This has to happen before PreparaIndice.
  std::memcpy(m_mestre.bytes, m_mestre.bytes + MOEDA_BASE, TAMANHO_NOME_INDICE);
  m_pMontaRelatorio->SetFormatoData(m_mestre.bytes[FORMATO_DATA] == 2 ? 0 : 1);
  return S_OK;
}

void CRelatorioBaixas::PreparaIndice()
{
  // Conversion runs when an index is chosen or when values are to be corrected. With index 0 and
  // correction on, the conversion index is the base currency from slot 0.
  m_bConverteIndice = m_regVEDROLPS.cPonteiroIndice != 0 || m_regVEDROLPS.cCorrigirValores != 0 ? 1 : 0;
  if (!m_bConverteIndice)
    return;
  CString moedaBase = TextoDoMestre(m_mestre, MOEDA_BASE, TAMANHO_NOME_INDICE);
  m_zrIndices.CarregaIndices(QUANTIDADE_INDICES, QUANTIDADE_INDICES * TAMANHO_NOME_INDICE,
                             reinterpret_cast<const char*>(m_mestre.bytes), moedaBase);
  const BYTE indice = m_regVEDROLPS.cPonteiroIndice;
  m_strIndice = NomeIndice(indice);
  m_strIndice.MakeUpper();
  m_zrIndices.SetIndiceConversao(m_strIndice);
  m_zrIndices.SetOpcoes(indice, static_cast<char>(m_mestre.bytes[OPCAO_RECEBER]),
                        static_cast<char>(m_mestre.bytes[OPCAO_PAGAR]), m_regVEDROLPS.iDataFinal);
  // Put in capitals only after CarregaIndices received it as stored; m_strIndice is in capitals
  // too, so the comparison ignores case. The extra heading appears just for an index that differs
  // from the base currency.
  moedaBase.MakeUpper();
  if (indice != 0 && m_strIndice != moedaBase) {
    CString cabecalho;
    cabecalho.Format("Índice: %s", static_cast<const char*>(m_strIndice));
    m_pMontaRelatorio->SetCabecalhoAdicional(cabecalho);
  }
}

CString CRelatorioBaixas::NomeIndice(BYTE indice) const
{
  // Index 2 reads bytes 40 to 59; 15 and above lie past the table and give an empty name.
  return indice < QUANTIDADE_INDICES ? TextoDoMestre(m_mestre, indice * TAMANHO_NOME_INDICE, TAMANHO_NOME_INDICE)
                                     : CString();
}

// Lets a title in when at least one of its commission records names the client or supplier number
// of the request. `entra` is false on each early return, so a title without commissions is skipped
// and not treated as an error.
HRESULT CRelatorioBaixas::TituloDoRepresentante(const tagREG_RECPAGPS& titulo, bool& entra)
{
  entra = false;
  if (titulo.temComissoes == 'N')
    return S_OK;
  const WORD mesAno = DataParaMesAno(titulo.emissao);
  WORD quantidade = 0;
  if (const HRESULT hr = m_pRecPag->BuscaQuantidadeComissao(mesAno, titulo.numero, &quantidade); FAILED(hr))
    return hr;
  if (quantidade == 0)
    return S_OK;
  std::vector<tagREG_RECPAGPS> comissoes(quantidade);
  // This call names no title: it relies on the count just asked for, so no other commission query
  // may come between the two.
  if (const HRESULT hr = m_pRecPag->BuscaRegistrosComissao(quantidade, comissoes.data()); FAILED(hr))
    return hr;
  entra = std::any_of(comissoes.begin(), comissoes.end(), [this](const tagREG_RECPAGPS& comissao) {
    return comissao.clienteFornecedor == static_cast<LONG>(m_regVEDROLPS.iPonteiroCFRT);
  });
  return S_OK;
}

// Leaves in m_baixas the title's settlements that fall in the period, then prints them. The whole
// list is filtered and converted before the first line is printed, so a failed conversion prints
// nothing of this title.
HRESULT CRelatorioBaixas::ImprimeBaixasDoTitulo(const tagREG_RECPAGPS& titulo, WORD fimBaixas, const Colunas& colunas)
{
  m_baixas.clear();
  if (titulo.quantidadeBaixas == 0)
    return S_OK;
  const WORD mesAno = DataParaMesAno(titulo.emissao);
  std::vector<tagREG_BAIXAPS> baixas(titulo.quantidadeBaixas);
  const HRESULT hr = m_pRecPag->BuscaRegistrosBaixa(mesAno, titulo.numero, titulo.quantidadeBaixas, baixas.data());
  // Each record read carries a text that must be released on every way out, also after a failed
  // read.
  const auto libera = [&baixas] {
    for (tagREG_BAIXAPS& baixa : baixas)
      baixa.texto.Libera();
  };
  if (FAILED(hr)) {
    libera();
    return hr;
  }
  std::sort(baixas.begin(), baixas.end(), BaixaAntes);
  for (tagREG_BAIXAPS& baixa : baixas) {
    // Both ends of the period are included. A start date of 0 sets no lower limit.
    if (baixa.dataBaixa < m_regVEDROLPS.iDataInicial || baixa.dataBaixa > fimBaixas)
      continue;
    if (m_bConverteIndice)
      if (const LONG falha = m_zrIndices.ConverteBaixa(titulo, &baixa); falha != 0) {
        libera();
        return falha;
      }
    // Released before the copy goes into m_baixas, so the kept record is not the one that has to
    // free the text.
    baixa.texto.Libera();  // the lines print none of the settlement's text
    m_baixas.push_back(baixa);
  }
  libera();
  if (m_baixas.empty())
    return S_OK;
  // ImprimeBaixa and the column printers read the title from this member, so it must be set before
  // the first line.
  m_titulo = titulo;
  for (LONG indice = 0; indice < static_cast<LONG>(m_baixas.size()); ++indice)
    if (const HRESULT falha = ImprimeBaixa(indice, colunas); falha != S_OK)
      return falha;
  return S_OK;
}

// Steps of the run: the filter, the count, the titles in blocks and the
// settlements of each in the period, printed as each title is read.
HRESULT CRelatorioBaixas::ImprimeBaixas(const Colunas& colunas)
{
  REG_FILTRO_RECPAGPS filtro{};
  filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.ponteiroCarteira = m_regVEDROLPS.iPonteiroCarteira;
  filtro.ponteiroDocumento = m_regVEDROLPS.iPonteiroDocumento;
  filtro.contas = m_regVEDROLPS.bsContas;  // the caller's string itself
  filtro.tipoData = static_cast<char>(m_regVEDROLPS.cTipoData);
  // Options are named by their byte position in the record, and the array begins at 201: byte 203
  // is opcoes[2], byte 224 is opcoes[23].
  for (const std::size_t byte : {203, 204, 205})
    filtro.opcoes[byte - 201] = 'N';
  for (const std::size_t byte : {208, 209, 210, 221, 224})
    filtro.opcoes[byte - 201] = 'S';
  if (m_regVEDROLPS.cComissao == 'O')
    filtro.opcoes[213 - 201] = 'S';
  if (m_regVEDROLPS.cComissao == 'S')
    filtro.opcoes[214 - 201] = 'S';
  if (const HRESULT hr = m_pRecPag->SetFiltro(filtro); hr != S_OK)
    return hr;

  // For date kinds B and S the count is asked without dates; the period still stands in the filter
  // set above.
  const bool semDatas = m_regVEDROLPS.cTipoData == 'B' || m_regVEDROLPS.cTipoData == 'S';
  const char16_t tipo[2] = {EhPagar() ? u'P' : u'R', 0};
  const char16_t tipoData[2] = {static_cast<char16_t>(m_regVEDROLPS.cTipoData), 0};
  const BstrPtr bsTipo(SysAllocString(tipo));
  const BstrPtr bsTipoData(SysAllocString(tipoData));
  LONG quantidade = 0;
  if (const HRESULT hr = m_pRecPag->BuscaQuantidade(bsTipo.get(), semDatas ? 0 : filtro.dataInicial,
                                                    semDatas ? 0 : filtro.dataFinal, 0, 0, bsTipoData.get(),
                                                    &quantidade);
      FAILED(hr))
    return hr;
  // S_SEM_BAIXAS is a success code, so FAILED does not catch it; callers compare with S_OK to
  // stop.
  if (quantidade <= 0)
    return S_SEM_BAIXAS;

  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  if (const HRESULT hr = m_pRecPag->BuscaPonteiros(quantidade, ponteiros.data()); FAILED(hr))
    return hr;
  // An open end of the period means up to today. The start of the period needs no such default.
  const WORD fimBaixas = m_regVEDROLPS.iDataFinal != 0 ? m_regVEDROLPS.iDataFinal : Hoje();
  std::vector<tagREG_RECPAGPS> titulos;
  // 10000 titles are read as blocks of 4096, 4096 and 1808. The pointers of the whole selection
  // stay in memory, the titles of one block at a time.
  for (LONG inicio = 0; inicio < quantidade; inicio += BLOCO_TITULOS) {
    const LONG bloco = std::min(BLOCO_TITULOS, quantidade - inicio);
    titulos.assign(static_cast<std::size_t>(bloco), tagREG_RECPAGPS{});
    if (const HRESULT hr = m_pRecPag->BuscaRegistros(bloco, ponteiros.data() + inicio, titulos.data()); FAILED(hr))
      return hr;
    if (inicio == 0)
      if (const HRESULT hr = m_pRecPag->FinalizaBusca(); hr != S_OK)
        return hr;
    for (tagREG_RECPAGPS& titulo : titulos) {
      if (m_bConverteIndice)
        if (const LONG falha = m_zrIndices.ConverteItemTitulo(&titulo); falha != 0)
          return falha;
      // The representative filter applies to receivables alone, and only when the request names
      // one.
      if (!EhPagar() && m_regVEDROLPS.iPonteiroCFRT != 0) {
        bool entra = false;
        if (const HRESULT hr = TituloDoRepresentante(titulo, entra); FAILED(hr))
          return hr;
        if (!entra)
          continue;
      }
      if (const HRESULT hr = ImprimeBaixasDoTitulo(titulo, fimBaixas, colunas); hr != S_OK)
        return hr;
    }
  }
  // Titles may have been found and still no settlement fallen in the period; that counts as
  // nothing to print.
  return m_lBaixasImpressas == 0 ? S_SEM_BAIXAS : S_OK;
}

HRESULT CRelatorioBaixas::BuscaTitulos()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::BuscaTitulos");
  m_dadosRelatorio.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  if (const HRESULT hr = PreparaMontaRelatorio(); hr != S_OK)
    return hr;
  if (const HRESULT hr = LeMestre(); FAILED(hr))
    return hr;

  // The period the builder lists: its missing ends become the branch
  // server's, in the request the run uses.
  if (m_pMontaRelatorio->GetListarPeriodoEmissao() &&
      (m_regVEDROLPS.iDataInicial == 0 || m_regVEDROLPS.iDataFinal == 0)) {
    IQVYH_Filial* const filial = m_dadosRelatorio.GetServidorFilial();
    if (filial == nullptr)
      return E_FAIL;
    REG_PERIODO_FILIAL periodo{};
    if (const HRESULT hr = filial->BuscaPeriodo(&periodo); FAILED(hr))
      return hr;
    if (m_regVEDROLPS.iDataInicial == 0)
      m_regVEDROLPS.iDataInicial = periodo.primeiraData;
    if (m_regVEDROLPS.iDataFinal == 0)
      m_regVEDROLPS.iDataFinal = periodo.ultimaData;
    m_pMontaRelatorio->SetCabecalhoPeriodo(m_regVEDROLPS.iDataInicial, m_regVEDROLPS.iDataFinal, 0);
  }
  // Comes after the period is completed because the conversion options take the final date.
  PreparaIndice();

  Colunas colunas;
  // The flags spare the extra server reads per settlement when the layout has no column in 301-399
  // or 501-599.
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(i, &campo);
    colunas.origem = colunas.origem || (campo >= 301 && campo <= 399);
    colunas.classificacao = colunas.classificacao || (campo >= 501 && campo <= 599);
  }
  CamposDoRelatorio();
  m_lBaixasImpressas = 0;
  if (const HRESULT hr = ImprimeBaixas(colunas); hr != S_OK)
    return hr;
  ComandosDeClique();
  // Positive results of the builder count as success; only negative ones are passed on.
  const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
  return gerado < 0 ? gerado : S_OK;
}

// An account without management lines still takes one line. Two accounts, the first with two
// management lines and the second with none, give 2 + 1 = 3. ImprimeDadosClassificacao walks the
// lists in the same way, so both must change together.
WORD CRelatorioBaixas::QuantidadeLinhasClassificacao() const
{
  const REG_ZR_CONTABIL* const contabeis = m_contas.GetContabeis();
  const REG_ZR_GERENCIAL* const gerenciais = m_contas.GetGerenciais();
  WORD linhas = 0;
  for (WORD c = 0; c < m_contas.GetQtdeContabeis(); ++c) {
    WORD daConta = 0;
    for (WORD g = 0; g < m_contas.GetQtdeGerenciais(); ++g)
      if (gerenciais[g].iConta == contabeis[c].iConta)
        ++daConta;
    linhas = static_cast<WORD>(linhas + std::max<WORD>(daConta, 1));
  }
  return linhas;
}

// Prints one settlement as a main line and, if needed, subordinate lines. The line count is the
// larger of installments and classification lines: 2 installments and 3 classification lines give
// one main and two subordinate lines.
HRESULT CRelatorioBaixas::ImprimeBaixa(LONG indice, const Colunas& colunas)
{
  ComecaLinha();
  m_wQtdeLinhas = 0;
  m_wQtdeLinhasClassificacao = 0;
  const tagREG_BAIXAPS& baixa = Baixa(indice);
  const tagREG_RECPAGPS& titulo = m_titulo;
  const bool primeira = m_lBaixasImpressas == 0;
  m_recPagTes.SetTitulo(titulo, -1);  // index 0: RemoveTitulos ends each line
  if (colunas.origem) {
    if (const HRESULT hr = BuscaValores(titulo); hr != S_OK)
      return hr;
    m_wQtdeLinhas = m_valores.GetNumeroParcelas();
    m_recPagTes.GetQuantidadeNotas(0);
  }
  if (colunas.classificacao) {
    if (const HRESULT hr = BuscaContas(titulo, baixa); hr != S_OK)
      return hr;
    m_wQtdeLinhasClassificacao = QuantidadeLinhasClassificacao();
    m_wQtdeLinhas = std::max(m_wQtdeLinhas, m_wQtdeLinhasClassificacao);
  }
  for (WORD linha = 0; linha == 0 || linha < m_wQtdeLinhas; ++linha) {
    if (linha > 0)
      ComecaLinhaSubordinada();
    if (const HRESULT hr = ImprimeColunas(indice, linha, colunas); hr != S_OK)
      return hr;
    if (linha > 0) {
      MontaLinhaSubordinada(linha == 1);
      TerminaLinhaSubordinada();
    } else if (m_wQtdeLinhas > 1) {
      // With several lines the main line is assembled here, before the first subordinate one
      // begins; a single line is assembled after the loop.
      MontaLinha(primeira);
    }
  }
  if (m_wQtdeLinhas <= 1)
    MontaLinha(primeira);
  TerminaLinha();
  m_recPagTes.RemoveTitulos();
  ++m_lBaixasImpressas;
  return S_OK;
}

// Offers each chosen column to the printers in turn; a printer answers S_OK without acting when
// the number is outside its range. Installments count from 1 and classification lines from 0,
// hence linha + 1 for the origin.
HRESULT CRelatorioBaixas::ImprimeColunas(LONG indice, WORD linha, const Colunas& colunas)
{
  const tagREG_RECPAGPS& titulo = m_titulo;
  const bool subordinada = linha > 0;
  CRelatorioInfoExtra* const extras = m_pMontaRelatorio->GetRelatorioInfoExtras();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(i, &campo);
    if (extras->IsCampoInformacaoExtra(campo)) {
      const DWORD chave = MontaCodigoMensal(DataParaMesAno(titulo.emissao), static_cast<DWORD>(titulo.numero));
      if (const int hr = extras->AdicionaPorInformacaoExtra(campo, static_cast<LONG>(chave)); hr != 0)
        return hr;
      extras->AdicionaDetalhePorInformacaoExtra(campo);
    }
    HRESULT hr = ImprimeDadosBaixa(indice, campo, subordinada);
    if (hr == S_OK)
      hr = ImprimeDadosTitulo(indice, campo, subordinada);
    if (hr == S_OK)
      hr = ImprimeDadosComplemento(indice, campo, subordinada);
    if (hr == S_OK && colunas.origem)
      hr = ImprimeDadosOrigem(indice, static_cast<WORD>(linha + 1), campo);
    if (hr == S_OK && colunas.classificacao)
      hr = ImprimeDadosClassificacao(indice, linha, campo);
    if (hr != S_OK)
      return hr;
  }
  return S_OK;
}

// Fills m_valores with the title's installments, converted if the run converts. No block from the
// server means no installments, and the old ones are cleared. The lines are detached from the
// block, so they are freed on return while the texts and the block are freed by hand.
HRESULT CRelatorioBaixas::BuscaValores(const tagREG_RECPAGPS& titulo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::BuscaValores");
  REG_BLOCO_VALORES* bloco = nullptr;
  const HRESULT hr = m_pRecPag->BuscaValores(DataParaMesAno(titulo.emissao), titulo.numero, &bloco);
  if (FAILED(hr))
    return hr;
  if (bloco == nullptr) {
    m_valores.SetValores(0, nullptr, nullptr);
    return S_OK;
  }
  MemoriaTarefaPtr<tagREG_VALORES_RECPAGPS> linhas(bloco->linhas.Solta());
  const WORD quantidade = bloco->quantidade;
  LONG falha = 0;
  if (m_bConverteIndice)
    falha = m_zrIndices.ConverteListaTitulo(titulo, quantidade, linhas.get());
  if (falha == 0)
    m_valores.SetValores(quantidade, linhas.get(), bloco->descricoes.Resolve());
  bloco->descricoes.Libera();
  CoTaskMemFree(bloco);
  return falha;
}

// Gathers the classification of the title and of the settlement into m_contas. Each part goes
// through a temporary object because the two are converted by different calls; the converted text
// is then appended.
HRESULT CRelatorioBaixas::BuscaContas(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBaixas::BuscaContas");
  // Empties what the previous settlement left, since the parts below are added to the object.
  m_contas.SetTexto(nullptr);
  const struct {
    LONG numero;
    LONG origem;
    bool daBaixa;
  } partes[] = {
      {titulo.numero, EhPagar() ? 2 : 4, false},
      {baixa.numeroBaixa, EhPagar() ? 3 : 5, true},
  };
  for (const auto& parte : partes) {
    BSTR texto = nullptr;
    const HRESULT hr = m_pRecPag->BuscaContas(baixa.mesAno, parte.numero, parte.origem, &texto);
    const BstrPtr lido(texto);
    if (FAILED(hr))
      return hr;
    CContaFin temporaria;
    temporaria.SetTexto(lido.get());
    if (m_bConverteIndice) {
      const LONG falha = parte.daBaixa ? m_zrIndices.ConverteValoresBaixa(titulo, baixa, temporaria)
                                       : m_zrIndices.ConverteValoresTitulo(titulo, temporaria);
      if (falha != 0)
        return falha;
    }
    BSTR montado = nullptr;
    temporaria.MontaTexto(&montado);
    const BstrPtr texto2(montado);
    m_contas.AdicionaTexto(texto2.get());
  }
  return S_OK;
}

// Column 201 opens the title and 101 the settlement, with the programs of the report's side. The
// numbered places in the arguments are passed on unfilled.
void CRelatorioBaixas::ComandosDeClique()
{
  const char* const* programas = PROGRAMAS_CLIQUE[EhPagar() ? 1 : 0];
  const struct {
    WORD campo;
    const char* programa;
  } comandos[] = {{201, programas[0]}, {101, programas[1]}};
  for (const auto& comando : comandos) {
    CString texto(comando.programa);
    texto += ARGUMENTOS_CLIQUE;
    m_pMontaRelatorio->SetCmdCallbackCampoEx(comando.campo, texto, 0);
  }
}
