#include "reportserver/treasury/CRelatorioFluxoClassificacao.h"

#include <algorithm>
#include <cstring>

#include "com/BstrPtr.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "servers/store/TextoCampo.h"
#include "win32/CodePage.h"

namespace {

constexpr LONG CONTAS_ENTRADA_SAIDA = 768;  // accounts marked as entry or exit accounts
constexpr int FLAG_ENTRADA = 8;              // byte 172
constexpr int FLAG_SAIDA = 9;                // byte 173
constexpr BYTE SEPARADOR = 100;
// Index of a line's total in Linha::valores, right after the period columns 0 to 30. CalculaLinhas
// adds each amount both to its column and here.
constexpr int TOTAL = 31;
// Link mode with the accounts under each item: the parent field of an
// item's line and of an account's line.
constexpr LONG LINHA_DE_ITEM = 0;
constexpr LONG LINHA_DE_CONTA = 1;

std::string Classificacao(const _RegContaPS& conta) { return std::string(TextoDoCampo(conta.classificacao)); }

// The types of line that take in the amounts of lines below them. Of these, only
// CONTA_TOTALIZADORA has no amounts of its own: CalculaLinhas skips it, while the other two keep
// what was gathered for them and add to it.
bool Somadora(const _RegContaPS& conta)
{
  return conta.tipo == CONTA_TOTALIZADORA || conta.tipo == CONTA_GRUPO || conta.tipo == CONTA_ANALITICA;
}

// Everything not set here stays zero. The empty classification keeps the line from being taken in
// by a summing account, and without the entry flag an amount on the line reaches no heading total.
_RegContaPS ContaPropria(WORD numero, const char* nome, bool entrada)
{
  _RegContaPS conta{};
  conta.numero = numero;
  PoeTexto(conta.nome, nome);
  if (entrada)
    conta.flags[FLAG_ENTRADA] = 'S';
  return conta;
}

// A period type outside the five cases gives the lead byte alone, so the balance line then has no
// title text.
const char* TituloDoSaldo(BYTE tipoPeriodo)
{
  switch (tipoPeriodo) {
    case PERIODO_DIARIO:
      return "\xF0" "SALDO NO DIA";
    case PERIODO_SEMANAL:
      return "\xF0" "SALDO NA SEMANA";
    case PERIODO_DECENDIAL:
      return "\xF0" "SALDO NO DECÊNDIO";
    case PERIODO_QUINZENAL:
      return "\xF0" "SALDO NA QUINZENA";
    case PERIODO_MENSAL:
      return "\xF0" "SALDO NO MÊS";
    default:
      return "\xF0";
  }
}

}  // namespace

CRelatorioFluxoClassificacao::CRelatorioFluxoClassificacao() : CFluxoCaixa("FCC") {}

// Each report needs a new object, because the lines and balances are only added to and start empty
// at construction. The order of the calls is fixed: the lines give the codes for PreparaValores,
// the gathering needs those codes, and the sums need the gathered amounts.
HRESULT CRelatorioFluxoClassificacao::FluxoCaixa(BSTR arquivo, BSTR razaoSocial, REG_VEDROLPS pedido, BSTR contas,
                                                 BSTR modelo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoClassificacao::FluxoCaixa");
  // Tested against S_OK and not with FAILED, so a positive result such as 2201 ends the report
  // here too.
  if (const HRESULT hr = IniciaFluxo(arquivo, razaoSocial, pedido, contas, modelo, pedido.cStatusSomounoSaldo != 0);
      hr != S_OK)
    return hr;
  // A plan position other than 0 selects link mode. The request's iPaginaInicial serves only as a
  // switch here: above 0 it asks for the accounts under each item.
  m_modoVinculo = pedido.lPosicaoPlano != 0;
  m_comContasVinculadas = m_modoVinculo && pedido.iPaginaInicial > 0;
  if (const HRESULT hr = CabecalhoESaldoInicial(CString(), nullptr); FAILED(hr))
    return hr;
  if (const HRESULT hr = m_modoVinculo ? MontaLinhasVinculadas() : MontaLinhas(); FAILED(hr))
    return hr;
  // The size becomes an int before the subtraction, so a layout with fewer than three fields gives
  // a negative count instead of wrapping round to a huge one.
  const WORD ultimoDia = m_periodos->UltimoDiaFluxo(static_cast<int>(Campos().size()) - 3);
  // Imprime takes its level limit from m_pedido.iDataFinal, not from this field, which now holds a
  // day.
  m_regVEDROLPS.iDataFinal = ultimoDia;
  if (const HRESULT hr = GetFiliaisAtivas(); FAILED(hr))
    return hr;
  std::vector<DWORD> codigos;
  for (const Linha& linha : m_linhas)
    codigos.push_back(linha.destino);
  PreparaValores(codigos, ultimoDia);
  if (const HRESULT hr = ColetaDados({m_periodos->PrimeiroDia(), m_periodos->UltimoDiaConsulta(), true}); FAILED(hr))
    return hr;
  if (const HRESULT hr = CalculaLinhas(); FAILED(hr))
    return hr;
  if (const HRESULT hr = SomaDescendentes(); FAILED(hr))
    return hr;
  Imprime();
  ImprimeResumo();
  return EncerraFluxo();
}

// The two flags are tested independently, so an account marked as both entry and exit goes into
// both lists and gets two lines. Each list is sorted separately, which keeps an account near the
// accounts that share its prefix.
HRESULT CRelatorioFluxoClassificacao::LeContas(std::vector<_RegContaPS>& entradas, std::vector<_RegContaPS>& saidas)
{
  std::vector<_RegContaPS> contas;
  if (const HRESULT hr = LeContasDoPlano(CONTAS_ENTRADA_SAIDA, contas, UsaNomeAlternativo()); FAILED(hr))
    return hr;
  for (const _RegContaPS& conta : contas) {
    if (conta.flags[FLAG_ENTRADA] == 'S')
      entradas.push_back(conta);
    if (conta.flags[FLAG_SAIDA] == 'S')
      saidas.push_back(conta);
  }
  OrdenaPorClassificacao(entradas);
  OrdenaPorClassificacao(saidas);
  return S_OK;
}

HRESULT CRelatorioFluxoClassificacao::MontaLinhas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoClassificacao::MontaLinhas");
  std::vector<_RegContaPS> entradas;
  std::vector<_RegContaPS> saidas;
  if (const HRESULT hr = LeContas(entradas, saidas); FAILED(hr))
    return hr;
  const auto acrescenta = [this](const _RegContaPS& conta, bool propria) { AcrescentaLinha(conta, propria); };
  // The literal is split after \xF0 because the E of ENTRADA is a hexadecimal digit and would
  // otherwise be read as part of the escape.
  acrescenta(ContaPropria(0, "\xF0" "ENTRADA DE RECURSOS", true), true);
  for (const _RegContaPS& conta : entradas)
    acrescenta(conta, false);
  m_cabecalhoSaidas = m_linhas.size();
  acrescenta(ContaPropria(0, "\xF0" "SAÍDA DE RECURSOS", true), true);
  for (const _RegContaPS& conta : saidas)
    acrescenta(conta, false);
  // The transfer lines carry neither flag, so their amounts stay out of both heading totals.
  // CalculaLinhas recognises them by number and moves only the period balances.
  acrescenta(ContaPropria(CONTA_ENTRADAS_TRANSFERENCIA, "\xF0" "ENTRADAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES",
                          false),
             true);
  acrescenta(ContaPropria(CONTA_SAIDAS_TRANSFERENCIA, "\xF0" "SAÍDAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES",
                          false),
             true);
  return S_OK;
}

// The destination is worked out once, here, and is used twice: as the code handed to
// PreparaValores and as the key with which CalculaLinhas reads the amounts back.
void CRelatorioFluxoClassificacao::AcrescentaLinha(const _RegContaPS& conta, bool propria)
{
  const DWORD destino =
      m_modoVinculo ? DestinoVinculado(conta.numero, TextoDoCampo(conta.classificacao)) : static_cast<WORD>(conta.numero);
  m_linhas.push_back(Linha{conta, destino, propria, {}, false});
}

// The links are stored at the same index as their account, so vinculos[i] belongs to contas[i];
// MontaLinhasVinculadas walks the two together and neither may be reordered alone.
HRESULT CRelatorioFluxoClassificacao::RegistraContasTipoT(const std::vector<_RegContaPS>& contas,
                                                          std::vector<std::vector<REG_CONTA_VINCULADA>>& vinculos)
{
  vinculos.assign(contas.size(), {});
  for (std::size_t i = 0; i < contas.size(); ++i) {
    if (const HRESULT hr = m_contasVinculadas.GetContasVinculadas(contas[i].numero, vinculos[i]); FAILED(hr))
      return hr;
    if (contas[i].tipo == CONTA_TOTALIZADORA && !vinculos[i].empty())
      m_contasTipoT.insert(contas[i].numero);
  }
  return S_OK;
}

HRESULT CRelatorioFluxoClassificacao::MontaLinhasVinculadas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoClassificacao::BuscaContasVinculadasPlano");
  constexpr WORD MASCARA_CODIGO_LINHA = 0xFFFF;
  LigaModoVinculo();
  if (const HRESULT hr = m_contasVinculadas.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, m_pedido.lPosicaoPlano);
      FAILED(hr))
    return hr;
  std::vector<REG_ITEM_VINCULO> itens(static_cast<std::size_t>(m_contasVinculadas.GetQuantidadeItens()));
  m_contasVinculadas.CopiaContas(itens.data());
  std::vector<_RegContaPS> contas;
  std::vector<std::vector<REG_CONTA_VINCULADA>> vinculos;
  if (m_comContasVinculadas) {
    if (const HRESULT hr = LeContasDoPlano(CONTAS_ENTRADA_SAIDA, contas, UsaNomeAlternativo()); FAILED(hr))
      return hr;
    if (const HRESULT hr = RegistraContasTipoT(contas, vinculos); FAILED(hr))
      return hr;
  }

  // The empty first line receives the entry totals in CalculaLinhas, as the heading does in plan
  // mode, but Imprime leaves it out.
  m_linhas.push_back(Linha{});
  for (const REG_ITEM_VINCULO& item : itens) {
    REG_CONTA_VINCULADA registro{};
    if (const HRESULT hr = m_contasVinculadas.LeConta(static_cast<LONG>(item.chave & MASCARA_NUMERO_VINCULO), &registro);
        FAILED(hr))
      return hr;
    _RegContaPS linha{};
    linha.numero = registro.numero;
    // With accounts shown, this field tells items from accounts. Without them it holds the item's
    // superior, and Imprime puts a separator before the items where that is 0.
    linha.numeroReferencia = m_comContasVinculadas ? LINHA_DE_ITEM : registro.superior;
    PoeTexto(linha.nome, TextoDoCampo(registro.nome));
    PoeTexto(linha.classificacao, TextoDoCampo(registro.classificacao));
    PoeTexto(linha.chave, TextoDoCampo(registro.numeroTexto));
    PoeTexto(linha.codigo, TextoDoCampo(registro.codigo));
    linha.tipo = registro.tipo;
    // Link mode has a single side: every item and account counts as an entry, so SomaDescendentes
    // finds them all in the same index.
    linha.flags[FLAG_ENTRADA] = 'S';
    AcrescentaLinha(linha, false);
    // Every item is followed by its accounts, the first one too.
    for (std::size_t c = 0; c < contas.size(); ++c)
      for (const REG_CONTA_VINCULADA& vinculo : vinculos[c]) {
        // Links are matched to the item by name, not by number, so an account appears once for
        // each of its links that bears this item's name.
        if (TextoDoCampo(vinculo.nome) != TextoDoCampo(registro.nome))
          continue;
        // A copy, because the same account can be listed under several items, each time with the
        // number of that link.
        _RegContaPS conta = contas[c];
        // The indent depends on the account's original reference, so it must be read before
        // numeroReferencia is overwritten below. Under a summing account that has links the name
        // moves in 7 spaces, otherwise 3.
        const bool sobTotalizadora = m_contasTipoT.contains(conta.numeroReferencia);
        PoeTexto(conta.nome, std::string(sobTotalizadora ? 7 : 3, ' ') + std::string(TextoDoCampo(contas[c].nome)));
        // Keeps the low 16 bits of the link's number: 0x10005 becomes 5.
        conta.numero = vinculo.numero & MASCARA_CODIGO_LINHA;
        conta.numeroReferencia = LINHA_DE_CONTA;
        conta.flags[FLAG_ENTRADA] = 'S';
        AcrescentaLinha(conta, false);
      }
  }
  m_linhas.push_back(Linha{});
  // The last line takes the place of the exit header.
  m_cabecalhoSaidas = m_linhas.size() - 1;
  return S_OK;
}

// Fills each line's own amounts. Summing accounts are passed over here and get theirs in
// SomaDescendentes, which must run afterwards.
HRESULT CRelatorioFluxoClassificacao::CalculaLinhas()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoClassificacao::CalculaLinhas");
  for (std::size_t i = 1; i < m_linhas.size(); ++i) {
    Linha& linha = m_linhas[i];
    if (i == m_cabecalhoSaidas || linha.conta.tipo == CONTA_TOTALIZADORA)
      continue;
    const auto codigo = static_cast<WORD>(linha.conta.numero);
    // An account shown under its item repeats the item's amounts.
    const bool repete = m_comContasVinculadas && linha.conta.numeroReferencia == LINHA_DE_CONTA;
    for (const WORD campo : Campos()) {
      const std::optional<int> coluna = ColunaDoCampo(campo);
      if (!coluna)
        continue;
      const auto c = static_cast<std::size_t>(*coluna);
      const CY valor = Valor(linha.destino, *coluna);
      // A line with no amount in any column keeps impressa false, which lets Imprime drop it when
      // the request lists only lines with movement.
      if (valor.int64 == 0)
        continue;
      if (linha.conta.flags[FLAG_ENTRADA] == 'S') {
        m_linhas[0].valores[c] += valor;
        m_linhas[0].valores[TOTAL] += valor;
        if (!repete)
          m_saldosPeriodo[c] += valor;
      } else if (linha.conta.flags[FLAG_SAIDA] == 'S') {
        m_linhas[m_cabecalhoSaidas].valores[c] += valor;
        m_linhas[m_cabecalhoSaidas].valores[TOTAL] += valor;
        m_saldosPeriodo[c] -= valor;
      }
      linha.valores[c] += valor;
      linha.valores[TOTAL] += valor;
      linha.impressa = true;
      // In link mode the entry flag has already moved the balance, and the number comes from the
      // link table, so it is not compared with the transfer codes.
      if (m_modoVinculo)
        continue;
      if (codigo == CONTA_ENTRADAS_TRANSFERENCIA)
        m_saldosPeriodo[c] += valor;
      else if (codigo == CONTA_SAIDAS_TRANSFERENCIA)
        m_saldosPeriodo[c] -= valor;
    }
  }
  // Headings and transfer lines are shown even when everything under them is zero. In link mode
  // the last two lines are not transfers, so they are left as they are.
  m_linhas[0].impressa = true;
  m_linhas[m_cabecalhoSaidas].impressa = true;
  if (!m_modoVinculo) {
    m_linhas[m_linhas.size() - 1].impressa = true;
    m_linhas[m_linhas.size() - 2].impressa = true;
  }
  return S_OK;
}

// The answer is kept by classification text, so an account listed on both sides is asked about
// once. A failed call stores nothing, and the caller stops with its result.
HRESULT CRelatorioFluxoClassificacao::Confirmada(const std::string& classificacao, bool& confirmada)
{
  if (const auto achada = m_confirmadas.find(classificacao); achada != m_confirmadas.end()) {
    confirmada = achada->second;
    return S_OK;
  }
  const std::u16string texto = Cp1252ParaUtf16(classificacao);
  const BstrPtr pedido(SysAllocStringLen(texto.data(), static_cast<UINT>(texto.size())));
  LONG resposta = 0;
  if (const HRESULT hr = m_pPlano->ConfirmaClassificacao(pedido.get(), &resposta); FAILED(hr))
    return hr;
  confirmada = m_confirmadas[classificacao] = resposta != 0;
  return S_OK;
}

// Each summing line, from the last to the first, takes in the lines below
// it: those whose classification starts with its own, on its side (and with
// the accounts under the items, of its own kind: item or account). The
// candidates of a classification are found in one sorted index per side.
HRESULT CRelatorioFluxoClassificacao::SomaDescendentes()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoClassificacao::SomaDescendentes");
  using Indice = std::vector<std::pair<std::string, std::size_t>>;
  // The key is the raw entry flag: 'S' for the entry side and whatever else the flag holds for the
  // rest.
  std::map<char, Indice> porLado;
  for (std::size_t i = 0; i < m_linhas.size(); ++i)
    porLado[m_linhas[i].conta.flags[FLAG_ENTRADA]].emplace_back(Classificacao(m_linhas[i].conta), i);
  // Sorting puts all classifications with a common prefix next to each other, so the search below
  // can start at the prefix and stop at the first text that no longer starts with it.
  for (auto& [lado, indice] : porLado)
    std::sort(indice.begin(), indice.end());

  // Going backwards, a group or analytic line has taken in its own lower lines, and been marked
  // for printing, before a line earlier in the list reads it.
  for (std::size_t i = m_linhas.size(); i-- > 0;) {
    Linha& somadora = m_linhas[i];
    if (!Somadora(somadora.conta))
      continue;
    const std::string prefixo = Classificacao(somadora.conta);
    const Indice& indice = porLado[somadora.conta.flags[FLAG_ENTRADA]];
    for (auto candidato = std::lower_bound(indice.begin(), indice.end(), std::make_pair(prefixo, std::size_t{0}));
         candidato != indice.end() && candidato->first.starts_with(prefixo); ++candidato) {
      const Linha& descendente = m_linhas[candidato->second];
      // Leaving out totalling lines avoids counting twice. With totalling lines "1" and "1.1" over
      // an account "1.1.1" of 50, "1.1" becomes 50, and "1" takes the 50 straight from "1.1.1" and
      // passes over "1.1". Lines of equal classification do not add to each other.
      if (candidato->second == i || candidato->first == prefixo || descendente.conta.tipo == CONTA_TOTALIZADORA ||
          !descendente.impressa)
        continue;
      if (m_comContasVinculadas && descendente.conta.numeroReferencia != somadora.conta.numeroReferencia)
        continue;
      bool confirmada = m_modoVinculo;
      if (!m_modoVinculo)
        if (const HRESULT hr = Confirmada(candidato->first, confirmada); FAILED(hr))
          return hr;
      if (!confirmada)
        continue;
      // The range includes the total at index 31, so it stays equal to the sum of the columns.
      for (std::size_t c = 0; c < somadora.valores.size(); ++c)
        somadora.valores[c] += descendente.valores[c];
      somadora.impressa = true;
    }
  }
  return S_OK;
}

void CRelatorioFluxoClassificacao::Imprime()
{
  CTimerAuto rastreio(&m_timer, "CRelatorioFluxoClassificacao::Imprime");
  // The request's final date field carries the deepest classification level to print; 0 means no
  // limit.
  const WORD nivelMaximo = m_pedido.iDataFinal;
  for (std::size_t i = 0; i < m_linhas.size(); ++i) {
    const Linha& linha = m_linhas[i];
    if (m_modoVinculo && (i == 0 || i + 1 == m_linhas.size()))
      continue;
    // With 10 lines, i + 2 >= size holds for 8 and 9, the two transfer lines. Adding to i instead
    // of subtracting from the size keeps the unsigned arithmetic from wrapping.
    if (!m_modoVinculo && (i == m_cabecalhoSaidas || i + 2 >= m_linhas.size()))
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
    if (!linha.impressa && m_pedido.cListarApenasClassificacao != 0)
      continue;
    // With accounts under the items, items have reference 0 and accounts 1, so each separator
    // opens a block of one item and its accounts.
    if (i != 0 && linha.conta.numeroReferencia == 0)
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
    if (nivelMaximo == 0 || NivelClassificacao(Classificacao(linha.conta)) <= nivelMaximo)
      ImprimeLinha(linha);
  }
}

// A line made by the report shows its name in field 101 and leaves 102 blank; an account shows its
// classification in 101 and its name in 102.
void CRelatorioFluxoClassificacao::ImprimeLinha(const Linha& linha)
{
  AdicionaLinhaFluxo([&](WORD campo) -> std::optional<CelulaFluxo> {
    if (campo == 101)
      return CelulaFluxo{CString(linha.propria ? TextoDoCampo(linha.conta.nome) : TextoDoCampo(linha.conta.classificacao)),
                         LARGURA_FLUXO_TITULO, CString()};
    if (campo == 102)
      return CelulaFluxo{linha.propria ? CString() : CString(TextoDoCampo(linha.conta.nome)), LARGURA_FLUXO_NOME,
                         CString()};
    if (campo == CAMPO_FLUXO_TOTAL)
      return CelulaFluxo{FormataValor(linha.valores[TOTAL]), LARGURA_FLUXO_VALOR, CString()};
    if (const std::optional<int> coluna = ColunaDoCampo(campo))
      return CelulaFluxo{FormataValor(linha.valores[static_cast<std::size_t>(*coluna)]), LARGURA_FLUXO_VALOR,
                         CString()};
    return std::nullopt;
  });
}

void CRelatorioFluxoClassificacao::ImprimeResumo()
{
  ImprimeResumoFluxo(TituloDoSaldo(m_pedido.cTipoPeriodo), "\xF0" "SALDO ACUMULADO", m_saldosPeriodo, nullptr);
}
