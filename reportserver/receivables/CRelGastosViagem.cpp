/*
 * Lists travel expenses by vehicle or by traveller, with the entries of each account, their totals
 * and a total for the group. GastosViagem opens the servers, and CarregaEstruturas reads the
 * advances of the period one by one, gathering classification lines, refuelling records and groups
 * in flat vectors. IndexaEstruturas then maps group keys to positions in those vectors,
 * PegaNumeroAdiantamentos merges the groups that repeat a vehicle or traveller, and MostraGrupo
 * prints what is left. The report kind, m_bTipoRelatorio, settles both the merging and the keys,
 * so it must be set before the indexing and stay unchanged until the last group is printed.
 */
#include "reportserver/receivables/CRelGastosViagem.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "com/BstrPtr.h"
#include "data/BlocosServidor.h"
#include "framework/CodigoMensal.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "reportserver/core/CriaServidorRelatorio.h"
#include "reportserver/core/TextoCampo.h"
#include "win32/Crt.h"

namespace {

constexpr WORD LARGURA = 128;
constexpr BYTE TEXTO_DESTAQUE = 0xF3;
constexpr BYTE DESTAQUE = 0xFE;
constexpr BYTE SEPARADOR = 100;
constexpr BYTE NOVA_PAGINA = 1;
constexpr BYTE TIPO_GASTOS = 3;
// Report kinds that also pick the group key; for other kinds ChaveDoGrupo gives 0 and the lines
// all share one key.
constexpr BYTE POR_VEICULO = 0;
constexpr BYTE POR_VIAJANTE = 1;
constexpr std::size_t QUATRO_DIGITOS = 595;  // in the company master record

CString SemRetorno(CString texto)
{
  texto.Remove('\r');
  return texto;
}

}  // namespace

// Each step runs only if the one before succeeded, and the first failure is the one returned.
// Success codes other than S_OK come back as S_OK.
HRESULT CRelGastosViagem::InicializaServidores()
{
  HRESULT hr = CriaServidorRelatorio(m_pServidorGastos, CLSID_QVZR_Tesouraria, [&](IQVZR_Tesouraria& servidor) {
    const BstrPtr empresa(ConverteParaBSTR(m_strEmpresa, -1));
    return servidor.Inicializa(empresa.get(), m_wUsuario, m_lSessao);
  });
  if (SUCCEEDED(hr))
    hr = PonteiroVeiculos();
  if (SUCCEEDED(hr))
    hr = PonteiroHistorico();
  if (SUCCEEDED(hr))
    hr = PonteiroPlano();
  return FAILED(hr) ? hr : S_OK;
}

void CRelGastosViagem::FinalizaServidores() { m_pServidorGastos.Release(); }

HRESULT CRelGastosViagem::CarregaFiltro(REG_FILTRO_ADIANTAMENTOS& filtro)
{
  // The newline in front lets ContaListada look for a number with a newline on both sides. With
  // nothing asked for, the text is a lone newline, which stands for every account.
  m_strContas = "\n" + CString(m_regVEDROLPS.bsContas.Resolve());
  m_bSaltarPagina = m_regVEDROLPS.cSaltarPagina;
  m_bTipoRelatorio = m_regVEDROLPS.cTipoRelatorio;
  m_bDetalharBaixas = m_regVEDROLPS.cDetalharBaixas;
  filtro = REG_FILTRO_ADIANTAMENTOS{};
  filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.numeroInicial = static_cast<LONG>(m_regVEDROLPS.lNumeroIni);
  filtro.numeroFinal = static_cast<LONG>(m_regVEDROLPS.lNumeroFim);
  filtro.tipo = 'C';
  const HRESULT hr = GetMestre(&m_regMestre);
  return FAILED(hr) ? hr : S_OK;
}

// Clears the vectors, then makes one pass over the advances: the expense entry first, since its
// date or position is needed by the classification lines, the refuelling search and the group. A
// failure stops the load before the maps are rebuilt.
HRESULT CRelGastosViagem::CarregaEstruturas()
{
  CTimerAuto rastreio(&m_timer, "CRelGastosViagem::CarregaEstruturas");
  REG_FILTRO_ADIANTAMENTOS filtro;
  if (const HRESULT hr = CarregaFiltro(filtro); FAILED(hr))
    return hr;
  m_dadosSarvo.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>* resposta = nullptr;
  const HRESULT hr = m_pServidorGastos->BuscaAdiantamentosViagem(filtro, &resposta);
  const BlocoListaPtr<REG_ADIANTAMENTO_VIAGEM> adiantamentos(resposta);
  if (FAILED(hr))
    return hr;
  m_grupos.clear();
  m_abastecimentos.clear();
  m_linhas.clear();
  // Slot 0 is a zeroed account, so the accounts read are stored from slot 1 on.
  m_contasLidas.assign(1, _RegContaPS{});
  m_ultimaContaLida.clear();
  const auto lidos = ItensDoBloco(adiantamentos.get());
  m_grupos.reserve(lidos.size());
  for (const REG_ADIANTAMENTO_VIAGEM& adiantamento : lidos) {
    // Fresh for each advance: one without an expense entry goes on with a zeroed entry and
    // position 0, not with those of the advance before.
    tagREG_TESOURARIAPS gasto{};
    LONG posicao = 0;
    if (const HRESULT lido = PegaDadosGastosAdiantamento(adiantamento, gasto, posicao); FAILED(lido))
      return lido;
    CarregaClassificacao(adiantamento, gasto);
    if (const HRESULT lido = PegaDadosAbastecimentos(adiantamento, gasto, posicao); FAILED(lido))
      return lido;
    m_grupos.push_back(MontaGrupo(adiantamento, gasto.dataLancamento, posicao));
  }
  IndexaEstruturas();
  return S_OK;
}

void CRelGastosViagem::IndexaEstruturas()
{
  m_linhasPorChave.clear();
  m_abastecimentosPorChave.clear();
  m_abastecimentosPorData.clear();
  m_grupoPorData.clear();
  for (std::size_t i = 0; i < m_linhas.size(); ++i)
    m_linhasPorChave[ChaveDoGrupo(m_linhas[i].veiculo, m_linhas[i].viajante)].push_back(i);
  for (std::size_t i = 0; i < m_abastecimentos.size(); ++i) {
    const LONG chave = ChaveDoGrupo(m_abastecimentos[i].veiculo, m_abastecimentos[i].viajante);
    m_abastecimentosPorChave[chave].push_back(i);
    m_abastecimentosPorData[ChaveData(chave, m_abastecimentos[i].data)].push_back(i);
  }
  for (std::size_t i = 0; i < m_grupos.size(); ++i)
    m_grupoPorData.try_emplace(ChaveData(ChaveDoGrupo(m_grupos[i]), m_grupos[i].adiantamento.data), i);
}

// The expense entry is the last one of kind 3.
HRESULT CRelGastosViagem::PegaDadosGastosAdiantamento(const REG_ADIANTAMENTO_VIAGEM& adiantamento,
                                                      tagREG_TESOURARIAPS& gasto, LONG& posicao)
{
  BLOCO_LISTA<tagREG_TESOURARIAPS>* resposta = nullptr;
  const HRESULT hr = m_pServidorGastos->BuscaLancamentosAdiantamento(adiantamento.chave, &resposta);
  const BlocoListaPtr<tagREG_TESOURARIAPS> lancamentos(resposta);
  if (FAILED(hr))
    return hr;
  // Counts every entry, not just the expenses: with kinds 1, 3, 2 and 3 the entry taken is the
  // fourth and its position is 3. With no entry of kind 3 both outputs stay as the caller gave
  // them.
  LONG indice = 0;
  for (const tagREG_TESOURARIAPS& lancamento : ItensDoBloco(lancamentos.get())) {
    if (lancamento.tipoViagem == TIPO_GASTOS) {
      gasto = lancamento;
      posicao = indice;
    }
    ++indice;
  }
  return S_OK;
}

// Turns each accounting line of the expense entry into a row of m_linhas. The row carries the
// vehicle and traveller of the advance and the date of the entry, so it can be grouped and printed
// without either.
void CRelGastosViagem::CarregaClassificacao(const REG_ADIANTAMENTO_VIAGEM& adiantamento,
                                            const tagREG_TESOURARIAPS& gasto)
{
  m_recPagTes.SetLancamento(gasto);
  const LONG indice = m_recPagTes.GetQuantidadeLancamentos() - 1;
  for (WORD i = 0; i < m_recPagTes.GetQuantidadeContabeisLancamento(indice); ++i) {
    const CRecPagTes::REG_CONTABIL contabil = m_recPagTes.GetContabilLancamento(indice, i);
    m_bClassificacaoLida = true;
    LinhaClassificacao linha;
    linha.numeroConta = contabil.iConta;
    linha.valor = contabil.vValor;
    linha.historico = contabil.iHistorico;
    linha.complemento = CString(contabil.bsComplemento);
    linha.data = gasto.dataLancamento;
    linha.veiculo = adiantamento.veiculo;
    linha.viajante = adiantamento.viajante;
    _RegContaPS conta{};
    if (m_dadosSarvo.LeContaContabil(contabil.iConta, &conta) == S_OK)
      linha.conta = GuardaContaLida(contabil.iConta, conta);
    m_linhas.push_back(std::move(linha));
  }
  m_recPagTes.RemoveLancamentos();
}

HRESULT CRelGastosViagem::PegaDadosAbastecimentos(const REG_ADIANTAMENTO_VIAGEM& adiantamento,
                                                  const tagREG_TESOURARIAPS& gasto, LONG posicao)
{
  BLOCO_LISTA<REG_ABASTECIMENTO>* resposta = nullptr;
  const HRESULT hr = m_pServidorGastos->BuscaAbastecimentos(
      adiantamento.chave, GetMesAnoCodigoMensal(gasto.dataLancamento), posicao, &resposta);
  const BlocoListaPtr<REG_ABASTECIMENTO> lidos(resposta);
  if (FAILED(hr))
    return hr;
  const auto registros = ItensDoBloco(lidos.get());
  // Copied out of the block, which is freed on return. An advance without records adds nothing, so
  // each entry of m_abastecimentos has at least one.
  if (!registros.empty())
    m_abastecimentos.push_back(Abastecimentos{gasto.dataLancamento, adiantamento.veiculo, adiantamento.viajante,
                                              std::vector<REG_ABASTECIMENTO>(registros.begin(), registros.end())});
  return S_OK;
}

// With a vehicle code of 0, or a traveller code of 0 or less, no server is asked and that text
// stays empty.
CRelGastosViagem::Grupo CRelGastosViagem::MontaGrupo(const REG_ADIANTAMENTO_VIAGEM& adiantamento, WORD data,
                                                     LONG posicao)
{
  Grupo grupo;
  grupo.data = data;
  grupo.posicao = posicao;
  grupo.adiantamento = adiantamento;
  if (adiantamento.veiculo != 0)
    grupo.veiculo = TextoVeiculo(adiantamento.veiculo);
  if (adiantamento.viajante > 0)
    grupo.viajante = TextoViajante(adiantamento.viajante);
  return grupo;
}

// A failed read gives the texts of a zeroed record and is not kept: the next
// advance of that vehicle or traveller asks again.
CString CRelGastosViagem::TextoVeiculo(WORD codigo)
{
  if (const auto achado = m_textosVeiculo.find(codigo); achado != m_textosVeiculo.end())
    return achado->second;
  REG_VEICULO veiculo{};
  const bool lido = m_pVeiculo->Le(codigo, &veiculo) == S_OK;
  if (!lido)
    veiculo = REG_VEICULO{};
  const CString texto =
      TextoCampo(veiculo.identificacao) + " " + TextoCampo(veiculo.texto25) + " " + TextoCampo(veiculo.texto13);
  if (lido)
    m_textosVeiculo.emplace(codigo, texto);
  return texto;
}

CString CRelGastosViagem::TextoViajante(LONG codigo)
{
  if (const auto achado = m_textosViajante.find(codigo); achado != m_textosViajante.end())
    return achado->second;
  _RegContaPS conta{};
  const bool lido = m_pPlano->Le(codigo, &conta) == S_OK;
  if (!lido)
    conta = _RegContaPS{};
  const CString texto = TextoCampo(conta.chave) + " " + TextoCampo(conta.nome);
  if (lido)
    m_textosViajante.emplace(codigo, texto);
  return texto;
}

// Keeps the first group met for each traveller in kinds 1 and 2, for each vehicle in kind 0, and
// all groups in other kinds. With kind 1 and travellers 7, 9 and 7 the result is two groups. The
// dropped one loses no lines there, since MostraGrupo fetches them by key and so gets those of all
// the traveller's advances.
LONG CRelGastosViagem::PegaNumeroAdiantamentos()
{
  m_gruposMesclados.clear();
  std::unordered_set<LONG> mantidos;
  for (const Grupo& grupo : m_grupos) {
    bool novo = true;
    if (m_bTipoRelatorio == 1 || m_bTipoRelatorio == 2)
      novo = mantidos.insert(grupo.adiantamento.viajante).second;
    else if (m_bTipoRelatorio == POR_VEICULO)
      novo = mantidos.insert(grupo.adiantamento.veiculo).second;
    if (novo)
      m_gruposMesclados.push_back(grupo);
  }
  return static_cast<LONG>(m_gruposMesclados.size());
}

// Vehicle 4 and traveller 9 give key 4 in kind 0, 9 in kind 1 and 0 in the rest.
LONG CRelGastosViagem::ChaveDoGrupo(LONG veiculo, LONG viajante) const
{
  if (m_bTipoRelatorio == POR_VIAJANTE)
    return viajante;
  return m_bTipoRelatorio == POR_VEICULO ? veiculo : 0;
}

LONG CRelGastosViagem::ChaveDoGrupo(const Grupo& grupo) const
{
  return ChaveDoGrupo(grupo.adiantamento.veiculo, grupo.adiantamento.viajante);
}

// Returns the group's accounts without repeats, in the order first met: lines on accounts 30, 12
// and 30 give 30 and 12. It also refills m_linhasGrupo, which PegaValorTotalContaClassificacao
// reads, so it must run first for each group. The pointers kept there hold only until m_linhas is
// loaded again.
std::vector<WORD> CRelGastosViagem::PegaContasClassificacaoVeiculoViajante(const Grupo& grupo)
{
  m_linhasGrupo.clear();
  std::vector<WORD> contas;
  const auto doGrupo = m_linhasPorChave.find(ChaveDoGrupo(grupo));
  if (doGrupo == m_linhasPorChave.end())
    return contas;
  for (const std::size_t indice : doGrupo->second) {
    const LinhaClassificacao& linha = m_linhas[indice];
    m_linhasGrupo.push_back(&linha);
    if (std::find(contas.begin(), contas.end(), linha.numeroConta) == contas.end())
      contas.push_back(linha.numeroConta);
  }
  return contas;
}

// Adds up the group's lines on the account and copies the last of them into ultima, from which the
// caller takes the account's text. Without a match the total is zero and ultima is untouched.
CY CRelGastosViagem::PegaValorTotalContaClassificacao(WORD conta, LinhaClassificacao& ultima) const
{
  CY total{};
  for (const LinhaClassificacao* linha : m_linhasGrupo)
    if (linha->numeroConta == conta) {
      total.int64 += linha->valor.int64;
      ultima = *linha;
    }
  return total;
}

bool CRelGastosViagem::EhContaAbastecimento(const Grupo& grupo, WORD conta)
{
  m_abastecimentosData.clear();
  const auto doGrupo = m_abastecimentosPorChave.find(ChaveDoGrupo(grupo));
  if (doGrupo == m_abastecimentosPorChave.end())
    return false;
  for (const std::size_t indice : doGrupo->second)
    for (const REG_ABASTECIMENTO& registro : m_abastecimentos[indice].registros)
      if (registro.conta == conta)
        return true;
  return false;
}

// Searching with a newline on both sides stops partial matches: account 2 is not found in
// "\n12\n34\n". The last number asked for needs its closing newline too.
bool CRelGastosViagem::ContaListada(WORD conta) const
{
  return m_strContas == "\n" || m_strContas.Find(CString(CrtFormat("\n%d\n", static_cast<int>(conta)).c_str())) >= 0;
}

CString CRelGastosViagem::TextoData(WORD data) const
{
  char texto[16] = {};
  // The flag for DataParaString is set when this byte of the master record is 4, which
  // CarregaFiltro must have read by then.
  DataParaString(data, texto, m_regMestre.bytes[QUATRO_DIGITOS] == 4);
  return CString(texto);
}

// Stores a record only if it differs from the last one stored for that number. Account 30 read
// twice alike takes slot 1 both times; if the third read differs it takes slot 2. Slot 1 stays,
// because earlier lines hold its number and must keep the text they were read with.
std::size_t CRelGastosViagem::GuardaContaLida(WORD numeroConta, const _RegContaPS& conta)
{
  const auto [ultima, nova] = m_ultimaContaLida.try_emplace(numeroConta, m_contasLidas.size());
  if (!nova && std::memcmp(&m_contasLidas[ultima->second], &conta, sizeof conta) == 0)
    return ultima->second;
  ultima->second = m_contasLidas.size();
  m_contasLidas.push_back(conta);
  return ultima->second;
}

CString CRelGastosViagem::TextoConta(const LinhaClassificacao& linha) const
{
  const _RegContaPS& conta = m_contasLidas[linha.conta];
  return TextoCampo(conta.chave) + "  " + TextoCampo(conta.classificacao) + "  " + TextoCampo(conta.nome);
}

// Asks the callback for the text of each chosen field, giving it the position and the field's
// code. An empty optional adds no cell, while an empty string adds an empty one.
void CRelGastosViagem::LinhaDeCampos(const std::function<std::optional<CString>(WORD, WORD)>& texto)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    const std::optional<CString> valor = texto(i, m_wCampoAtual);
    if (valor)
      AdicionaString(*valor, LARGURA, false, CString());
  }
  m_pMontaRelatorio->FinalizaLinha();
  if (m_bPrimeiraLinha == 1)
    m_bPrimeiraLinha = 0;
}

void CRelGastosViagem::InsereValorTotal(const CString& texto, CY valor, bool destaque)
{
  LinhaDeCampos([&](WORD indice, WORD campo) -> std::optional<CString> {
    if (indice == 0)
      return destaque ? CString(CrtFormat("%c%c%s", TEXTO_DESTAQUE, DESTAQUE, static_cast<const char*>(texto)).c_str())
                      : CString(CrtFormat("%c%s", TEXTO_DESTAQUE, static_cast<const char*>(texto)).c_str());
    if (campo == 207)
      return destaque ? CString(CrtFormat("%c%s", DESTAQUE, static_cast<const char*>(FormataValor(valor))).c_str())
                      : FormataValor(valor);
    return CString(" ");
  });
}

void CRelGastosViagem::CabecalhoGrupo(const Grupo& grupo)
{
  const CString* titulo = nullptr;
  if (m_bTipoRelatorio == POR_VEICULO && grupo.adiantamento.veiculo != 0)
    titulo = &grupo.veiculo;
  else if (m_bTipoRelatorio == POR_VIAJANTE && grupo.adiantamento.viajante > 0)
    titulo = &grupo.viajante;
  LinhaDeCampos([&](WORD indice, WORD) -> std::optional<CString> {
    if (indice > 0)
      return CString(" ");
    if (titulo == nullptr)
      return std::nullopt;
    return CString(CrtFormat("%c%c%s", TEXTO_DESTAQUE, DESTAQUE, static_cast<const char*>(*titulo)).c_str());
  });
}

HRESULT CRelGastosViagem::MostraLinhaConta(const LinhaClassificacao& linha)
{
  REG_HISTORICO historico{};
  // Read before the line is opened, so a failure does not leave it half filled.
  if (const HRESULT hr = LeDadosHistorico(linha.historico, &historico); FAILED(hr))
    return hr;
  const CString modelo = TextoCampo(historico.modelo);
  const CString proprio = TextoCampo(historico.textoProprio);
  bool dataMostrada = false;
  LinhaDeCampos([&](WORD, WORD campo) -> std::optional<CString> {
    switch (campo) {
      case 101:
        if (dataMostrada)
          return CString();
        dataMostrada = true;
        return TextoData(linha.data);
      case 102: return proprio;
      case 103: return MontaHistorico(modelo, SemRetorno(linha.complemento), nullptr, nullptr, nullptr, nullptr);
      case 104:
        // Here returns are removed after joining, so those of the template and the own text go
        // too; field 103 strips only the complement.
        return SemRetorno(proprio + " - " +
                          MontaHistorico(modelo, linha.complemento, nullptr, nullptr, nullptr, nullptr));
      case 207: return FormataValor(linha.valor);
      default: return CString(" ");
    }
  });
  return S_OK;
}

HRESULT CRelGastosViagem::MostraGrupo(const Grupo& grupo, bool primeiro)
{
  // The break between groups: 1 starts a page, 0 adds a separator, any other value adds nothing.
  // It goes out before the group is known to have lines.
  if (!primeiro) {
    if (m_bSaltarPagina == 1)
      m_pMontaRelatorio->AdicionaLinhaEspecial(NOVA_PAGINA);
    else if (m_bSaltarPagina == 0)
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
  }
  const std::vector<WORD> contas = PegaContasClassificacaoVeiculoViajante(grupo);
  if (contas.empty())
    return S_OK;
  CabecalhoGrupo(grupo);
  CY totalGrupo{};
  // Set after a refuelling account, so that no separator is added between its block and what
  // follows.
  bool abastecimentoPorUltimo = false;
  for (const WORD conta : contas) {
    LinhaClassificacao ultima;
    const CY total = PegaValorTotalContaClassificacao(conta, ultima);
    const bool abastecimento = EhContaAbastecimento(grupo, conta);
    if (!ContaListada(conta))
      continue;
    if (!abastecimentoPorUltimo)
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
    if (abastecimento) {
      PreencheAbastecimentos(grupo, ultima, total);
      // The whole total is added at once here; ordinary accounts add theirs line by line below. A
      // refuelling account of 200.00 and another with lines of 50.00 and 30.00 make 280.00, and
      // accounts not listed count for nothing.
      totalGrupo.int64 += total.int64;
      abastecimentoPorUltimo = true;
      continue;
    }
    InsereValorTotal(TextoConta(ultima), total, true);
    abastecimentoPorUltimo = false;
    m_linhasConta.clear();
    for (const LinhaClassificacao* linha : m_linhasGrupo)
      if (linha->numeroConta == conta)
        m_linhasConta.push_back(linha);
    for (const LinhaClassificacao* linha : m_linhasConta) {
      if (!ContaListada(linha->numeroConta))
        continue;
      if (const HRESULT hr = MostraLinhaConta(*linha); FAILED(hr))
        return hr;
      totalGrupo.int64 += linha->valor.int64;
    }
  }
  if (!abastecimentoPorUltimo)
    m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
  InsereValorTotal("TOTAL GASTOS", totalGrupo, true);
  return S_OK;
}

HRESULT CRelGastosViagem::GastosViagem(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelGastosViagem::GastosViagem");
  m_regVEDROLPS = *pRegVEDROLps;
  HRESULT hr = InicializaServidores();
  if (SUCCEEDED(hr))
    hr = CarregaEstruturas();
  if (FAILED(hr))
    return hr;
  // Tested before the builder is started, so a request without advances or without classification
  // lines produces no report.
  if (PegaNumeroAdiantamentos() == 0 || !m_bClassificacaoLida) {
    FinalizaServidores();
    return GASTOS_SEM_DADOS;
  }
  if (hr = InicializaMontaRelatorio("PCV"); FAILED(hr))
    return hr;
  for (std::size_t i = 0; i < m_gruposMesclados.size(); ++i)
    if (hr = MostraGrupo(m_gruposMesclados[i], i == 0); FAILED(hr))
      return hr;
  if (m_bPrimeiraLinha == 1)
    m_bPrimeiraLinha = 0;
  m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
  if (hr = m_pMontaRelatorio->GeraRelatorio(); hr != S_OK)
    return hr;
  FinalizaServidores();
  return S_OK;
}
