/*
 * Prints three sections about one customer: its credits with the uses made of them, its open
 * receivables and its open cheques. CreditoCliente copies the request into m_regVEDROLPS, starts
 * the builder and the title reader, and then runs the sections in that order without looking at
 * their results. The order matters: DetalhaCreditos fills m_creditos, and the summary at the end
 * of ContasReceberAberto takes the available credit from it. Lines go to the builder through a few
 * helpers that place texts by field code, 101 to 106, or by position among the chosen fields.
 */
#include "reportserver/receivables/CRelCredito.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "pelmora/QVTrataErro.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/receivables/CRelSubstituicoesBase.h"
#include "servers/interfaces/BlocosLista.h"

namespace {

// Field codes run from 101 to 106 and index the tables below by code less 101: field 103 is slot
// 2, 512 wide, under "Histórico".
constexpr WORD PRIMEIRO_CAMPO = 101;
constexpr WORD LARGURAS[6] = {52, 32, 512, 32, 32, 32};
constexpr WORD LARGURA_OUTROS = 32;

constexpr const char* TITULOS_CREDITOS[6] = {"Data", "Núm NF", "Histórico", "Vlr Crédito", "Vlr Baixado", "Saldo"};
constexpr const char* TITULOS_RECEBER[6] = {"Vencto", "Núm NF", "Histórico", "Vlr Título", "Vlr Tot a Receber",
                                            "Saldo"};
constexpr const char* TITULOS_CHEQUES[6] = {"Vencto", "Número", "Histórico", "Vlr Cheque", "Vlr em Aberto", "Saldo"};

constexpr char FONTE[] = "RelCredito";
constexpr char COMPILADO[] = __DATE__ " " __TIME__;

bool ColunaDoRelatorio(WORD campo) { return campo >= PRIMEIRO_CAMPO && campo < PRIMEIRO_CAMPO + 6; }

// The width of the field at `campo`; of a field out of the table, that of the others.
WORD Largura(WORD campo) { return ColunaDoRelatorio(campo) ? LARGURAS[campo - PRIMEIRO_CAMPO] : LARGURA_OUTROS; }

CString Data(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, FALSE);
  return CString(texto);
}

// Subtracts the raw ten-thousandths, with no rounding: 1000.00 less 250.00 is 10000000 - 2500000 =
// 7500000, or 750.00. The result may be negative.
CY Diferenca(CY a, CY b)
{
  CY resultado{};
  resultado.int64 = a.int64 - b.int64;
  return resultado;
}

}  // namespace

HRESULT CRelCredito::CreditoCliente(REG_VEDROLPS* pRegVEDROLps)
{
  m_regVEDROLPS = *pRegVEDROLps;
  if (const HRESULT hr = InicializaMontaRelatorio("CCD"); hr != S_OK) {
    m_pMontaRelatorio.reset();
    return hr;
  }
  m_leitor.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  PonteiroRecPag();

  DetalhaCreditos();
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  ContasReceberAberto();
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  ChequesReceberAberto();

  // The output's failure is the report's: a file that could not be written
  // is no report.
  const HRESULT resultado = m_pMontaRelatorio->GeraRelatorio();
  m_pMontaRelatorio->Finaliza();
  return resultado;
}

// Puts the text in the first chosen field and an empty cell in each of the others. Widths here
// follow the position, not the field's code: the third cell gets the width of 103, 512, whichever
// field was chosen there.
void CRelCredito::AdicionaLinhaTexto(const CString& texto, bool destaque)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    CString valor;
    if (i == 0) {
      if (destaque)
        valor.Format("%c%c%s", 0xF2, 0xFE, static_cast<const char*>(texto));
      else
        valor.Format("%c%s", 0xF2, static_cast<const char*>(texto));
      AdicionaString(valor, Largura(PRIMEIRO_CAMPO), false, CString());
    } else {
      AdicionaString(valor, Largura(static_cast<WORD>(PRIMEIRO_CAMPO + i)), false, CString());
    }
  }
  m_pMontaRelatorio->FinalizaLinha();
}

// The parameter is a reference to an array of six, so a table with another count does not compile.
// A chosen field outside 101 to 106 gets no cell, here and in AdicionaLinhaValores, which keeps
// captions and values in step.
void CRelCredito::AdicionaTitulosColunas(const char* const (&titulos)[6])
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    if (!ColunaDoRelatorio(m_wCampoAtual))
      continue;
    CString titulo;
    titulo.Format("%c%s", 0xFC, titulos[m_wCampoAtual - PRIMEIRO_CAMPO]);
    AdicionaString(titulo, Largura(m_wCampoAtual), false, CString());
  }
  m_pMontaRelatorio->FinalizaLinha();
}

void CRelCredito::AdicionaLinhaValores(const ValoresLinha& valores)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    if (ColunaDoRelatorio(m_wCampoAtual))
      AdicionaString(valores[m_wCampoAtual - PRIMEIRO_CAMPO], Largura(m_wCampoAtual), false, CString());
  }
  m_pMontaRelatorio->FinalizaLinha();
}

// Adds one row for each use of the credit, found in three reads: the uses, the settlement each one
// belongs to, and the title of that settlement. A failed first read leaves the credit without
// uses; a later failure drops only that use. Each failure is reported.
void CRelCredito::LeUsos(const REG_CREDITO_PS& credito, std::vector<REG_CREDITO_PS>& linhas)
{
  BLOCO_LISTA<REG_USO_CREDITO>* bloco = nullptr;
  const HRESULT lido = m_pRecPag->BuscaBaixasCredito(credito.chave, &bloco);
  std::vector<REG_USO_CREDITO> usos;
  if (bloco != nullptr) {
    if (const REG_USO_CREDITO* itens = bloco->itens.Resolve(); itens != nullptr)
      usos.assign(itens, itens + bloco->quantidade);
    // The items go before the block that holds their pointer, and both go before the result is
    // tested, so the early return leaks neither. The items were copied to usos above.
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  if (FAILED(lido)) {
    QVTrataErro2(lido, 0, 0, m_strEmpresa, FONTE, 92, COMPILADO);
    return;
  }
  for (const REG_USO_CREDITO& uso : usos) {
    tagREG_BAIXAPS baixa{};
    HRESULT hr = m_pRecPag->BuscaBaixa(uso.mesAno, uso.numeroBaixa, &baixa);
    baixa.texto.Libera();
    if (FAILED(hr)) {
      QVTrataErro2(hr, 0, 0, m_strEmpresa, FONTE, 105, COMPILADO);
      continue;
    }
    tagREG_RECPAGPS titulo{};
    BSTR complemento = nullptr;
    hr = m_pRecPag->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &titulo, &complemento);
    SysFreeString(complemento);
    if (FAILED(hr)) {
      QVTrataErro2(hr, 0, 0, m_strEmpresa, FONTE, 112, COMPILADO);
      continue;
    }
    // Starts as a copy of the credit, so whatever is not replaced below, such as its key, stays
    // that of the credit.
    REG_CREDITO_PS linha = credito;
    linha.data = baixa.dataBaixa;
    linha.valor.int64 = uso.valorUsado.int64;
    linha.codigoMensal = static_cast<LONG>(MontaCodigoMensal(DataParaMesAno(titulo.emissao),
                                                             static_cast<DWORD>(titulo.numero)));
    std::memset(linha.documento, 0, sizeof linha.documento);
    std::memcpy(linha.documento, titulo.numeroTitulo, strnlen(titulo.numeroTitulo, sizeof linha.documento - 1));
    linha.flags |= CREDITO_USO;
    linhas.push_back(linha);
  }
}

// Works in two calls: the first returns the count and an array of pointers, the second fills that
// many records. Each credit is then added followed by its uses, so the rows run credit, its uses,
// next credit, which is the order DetalhaCreditos prints.
HRESULT CRelCredito::LeCreditos(std::vector<REG_CREDITO_PS>& linhas)
{
  REG_FILTRO_CREDITOS filtro{};
  // Only the end of the period is set, so the filter carries no starting date.
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.pessoa = m_regVEDROLPS.iPonteiroCFRT;
  REG_QUANTIDADE_CREDITOS resposta{};
  // Without a server the count is taken as failed, which ends the section before a line is
  // printed.
  const HRESULT contou = m_pRecPag != nullptr ? m_pRecPag->BuscaQuantidadeCreditos(filtro, &resposta) : E_POINTER;
  const MemoriaTarefaPtr<REG_PONTEIRO_PS> ponteiros(resposta.ponteiros.Solta());
  if (FAILED(contou))
    return contou;
  // No credits is not a failure: the section still prints its headings and a total line.
  if (resposta.quantidade <= 0)
    return S_OK;

  std::vector<REG_CREDITO_PS> creditos(static_cast<std::size_t>(resposta.quantidade));
  if (const HRESULT hr = m_pRecPag->BuscaCreditos(resposta.quantidade, ponteiros.get(), creditos.data(), 0);
      FAILED(hr))
    QVTrataErro2(hr, 0, 0, m_strEmpresa, FONTE, 83, COMPILADO);
  for (const REG_CREDITO_PS& credito : creditos) {
    linhas.push_back(credito);
    LeUsos(credito, linhas);
  }
  return S_OK;
}

// Reads the credits and the customer's account before printing, so a failure in either leaves the
// section without a single line.
HRESULT CRelCredito::DetalhaCreditos()
{
  std::vector<REG_CREDITO_PS> linhas;
  if (const HRESULT hr = LeCreditos(linhas); FAILED(hr))
    return hr;

  _RegContaPS conta{};
  if (const HRESULT hr = PonteiroPlano(); FAILED(hr))
    return hr;
  if (const HRESULT hr = m_pPlano->Le(m_regVEDROLPS.iPonteiroCFRT, &conta); FAILED(hr))
    return hr;

  AdicionaLinhaTexto("Cliente: " + TextoCampo(conta.nome), false);
  m_bPrimeiraLinha = 0;
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  AdicionaLinhaTexto("DETALHAMENTO DOS CRÉDITOS", true);
  AdicionaTitulosColunas(TITULOS_CREDITOS);

  m_creditos.SetCreditos(static_cast<LONG>(linhas.size()), linhas.data());
  const std::vector<CY>& saldos = m_creditos.GetSaldos();
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const REG_CREDITO_PS& linha = linhas[i];
    const bool uso = CCreditoDataHolder::EhUso(linha);
    // The amount goes under "Vlr Crédito" for a credit and under "Vlr Baixado" for a use; the
    // other column stays empty.
    const ValoresLinha valores = {Data(linha.data),
                                  TextoCampo(linha.documento),
                                  CString(),
                                  uso ? CString() : FormataValor(CyDe(linha.valor.int64)),
                                  uso ? FormataValor(CyDe(linha.valor.int64)) : CString(),
                                  FormataValor(saldos[i])};
    AdicionaLinhaValores(valores);
  }

  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  const ValoresLinha total = {"TOTAL",
                              CString(),
                              CString(),
                              FormataValor(m_creditos.GetCreditoTotal()),
                              FormataValor(m_creditos.GetCreditoUtilizado()),
                              FormataValor(m_creditos.GetSaldo())};
  AdicionaLinhaValores(total);
  return S_OK;
}

// Leaves texto empty on failure. A history code of zero or less gives an empty template, and a
// title number of zero or less an empty complement; in those cases that part is not read from the
// server.
HRESULT CRelCredito::MontaHistoricoTitulo(const tagREG_RECPAGPS& titulo, CString& texto)
{
  texto.Empty();
  if (const HRESULT hr = PonteiroHistorico(); FAILED(hr))
    return hr;
  CString modelo;
  if (titulo.historico > 0) {
    REG_HISTORICO historico{};
    if (const HRESULT hr = LeDadosHistorico(titulo.historico, &historico); FAILED(hr))
      return hr;
    modelo = TextoCampo(historico.modelo);
  }
  CString complemento;
  if (titulo.numero > 0) {
    BSTR lido = nullptr;
    const HRESULT hr = m_pRecPag->BuscaComplemento(DataParaMesAno(titulo.emissao), titulo.numero, &lido);
    complemento = CString(lido);
    SysFreeString(lido);
    if (FAILED(hr))
      return hr;
    complemento.Remove('\r');
    complemento.Replace('|', ' ');
  }
  texto = MontaHistorico(modelo, complemento, nullptr, nullptr, nullptr, nullptr);
  // Done after the expansion, so line breaks from the template go as well as those of the
  // complement.
  texto.Remove('\n');
  return S_OK;
}

HRESULT CRelCredito::ContasReceberAberto()
{
  SelecaoTitulos selecao;
  selecao.reg.data1 = m_regVEDROLPS.iDataInicial;
  selecao.reg.data2 = m_regVEDROLPS.iDataFinal;
  selecao.reg.pessoa = m_regVEDROLPS.iPonteiroCFRT;
  selecao.reg.filtro.opcoes[203 - 201] = 'S';
  selecao.reg.filtro.opcoes[211 - 201] = 'S';
  selecao.reg.tipoData.Guarda(SysAllocString(u"V"));
  m_leitor.RemoveTitulos();
  m_leitor.SetTitulos(selecao.reg);

  AdicionaLinhaTexto("CONTAS A RECEBER EM ABERTO", true);
  AdicionaTitulosColunas(TITULOS_RECEBER);

  CY totalAberto{};
  const LONG quantidade = m_leitor.GetQuantidadeTitulos();
  for (LONG i = 0; i < quantidade; ++i) {
    const tagREG_RECPAGPS titulo = m_leitor.GetTitulo(i);
    const CY aberto = Diferenca(CyDe(titulo.valorTitulo.int64), CyDe(titulo.valorBaixado.int64));
    totalAberto.int64 += aberto.int64;
    CString historico;
    const HRESULT leu = MontaHistoricoTitulo(titulo, historico);
    const ValoresLinha valores = {Data(titulo.vencimento), TextoCampo(titulo.numeroTitulo), historico,
                                  FormataValor(CyDe(titulo.valorTitulo.int64)), FormataValor(aberto), FormataValor(totalAberto)};
    // This ends the section, so the titles left and the summary are not printed.
    if (FAILED(leu)) {
      // The line ends before the history, with the columns added so far.
      m_pMontaRelatorio->InicializaLinha();
      for (WORD c = 0; c < m_wQtdeCamposEscolhidos; ++c) {
        m_pMontaRelatorio->GetCampoEscolhido(c, &m_wCampoAtual);
        if (m_wCampoAtual == PRIMEIRO_CAMPO + 2)
          break;
        if (ColunaDoRelatorio(m_wCampoAtual))
          AdicionaString(valores[m_wCampoAtual - PRIMEIRO_CAMPO], Largura(m_wCampoAtual), false, CString());
      }
      m_pMontaRelatorio->FinalizaLinha();
      return leu;
    }
    AdicionaLinhaValores(valores);
  }

  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  AdicionaResumo(totalAberto);
  return S_OK;
}

void CRelCredito::AdicionaResumo(CY totalAberto)
{
  const CY disponivel = m_creditos.GetSaldo();
  // The last row is open receivables less available credit: 950.00 open and 300.00 of credit give
  // 650.00, and more credit than receivables gives a negative balance.
  const struct {
    const char* legenda;
    CString valor;
  } linhas[] = {
      {"RESUMO", CString()},
      {"Total Crédito Disponível", FormataValor(disponivel)},
      {"Contas a Receber em aberto", FormataValor(totalAberto)},
      {"Saldo", FormataValor(Diferenca(totalAberto, disponivel))},
  };
  for (const auto& linha : linhas) {
    m_pMontaRelatorio->InicializaLinha();
    // Placed by position, not by code: captions in the second chosen field, amounts in the fifth.
    for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
      m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
      CString valor;
      if (i == 1)
        valor.Format("%c%s", 0xF1, linha.legenda);
      else if (i == 4)
        valor = linha.valor;
      AdicionaString(valor, Largura(m_wCampoAtual), false, CString());
    }
    m_pMontaRelatorio->FinalizaLinha();
  }
}

// Finds the text through the treasury entry behind the cheque: the monthly code is split into
// number and month, the entry is loaded into m_leitor, and the history of its first title is
// built. A text already found for that code is taken from the map.
HRESULT CRelCredito::HistoricoDoCheque(const tagREG_CHEQUE_3PS& cheque, CString& texto)
{
  const DWORD codigo = static_cast<DWORD>(cheque.codigoMensalLancamento);
  if (const auto lido = m_historicosLancamento.find(codigo); lido != m_historicosLancamento.end()) {
    texto = lido->second;
    return S_OK;
  }
  tagREG_TESOURARIAPS lancamento{};
  BSTR complemento = nullptr;
  const HRESULT lido = m_pTesouraria->BuscaLancamento(static_cast<LONG>(GetNumeroCodigoMensal(codigo)),
                                                      GetMesAnoCodigoMensal(codigo), &lancamento, &complemento);
  SysFreeString(complemento);
  if (FAILED(lido))
    return lido;
  m_leitor.SetLancamento(lancamento);
  const LONG indice = m_leitor.GetQuantidadeLancamentos() - 1;
  m_leitor.GetQuantidadeTitulosLancamento(indice);
  const HRESULT hr = MontaHistoricoTitulo(m_leitor.GetTituloLancamento(indice, 0), texto);
  // Only after the title has been used; it runs on failure too, so the entry does not stay in the
  // reader for later calls.
  m_leitor.RemoveLancamentos();
  if (SUCCEEDED(hr))
    m_historicosLancamento.emplace(codigo, texto);
  return hr;
}

// The section heading goes out first, so it appears even when the servers or the cheques cannot be
// had; the column captions wait until the cheques are read.
HRESULT CRelCredito::ChequesReceberAberto()
{
  AdicionaLinhaTexto("CHEQUES A RECEBER EM ABERTO", true);
  if (const HRESULT hr = PonteiroComponentes(); FAILED(hr))
    return hr;

  REG_FILTRO_CHEQUES filtro{};
  filtro.vencimentoInicial = m_regVEDROLPS.iDataInicial;
  filtro.vencimentoFinal = m_regVEDROLPS.iDataFinal;
  constexpr BYTE SITUACOES[] = {1, 2, 3, 5, 6, 4, 7};
  std::memcpy(filtro.situacoes, SITUACOES, sizeof SITUACOES);
  filtro.cliente = m_regVEDROLPS.iPonteiroCFRT;
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* bloco = nullptr;
  const HRESULT lido = m_pTesouraria->BuscaChequeTerceiro(filtro, &bloco);
  std::vector<tagREG_CHEQUE_3PS> cheques;
  if (bloco != nullptr) {
    if (const tagREG_CHEQUE_3PS* itens = bloco->itens.Resolve(); itens != nullptr)
      cheques.assign(itens, itens + bloco->quantidade);
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  for (tagREG_CHEQUE_3PS& cheque : cheques)
    cheque.observacoes.Libera();
  if (FAILED(lido))
    return lido;

  AdicionaTitulosColunas(TITULOS_CHEQUES);
  CY total{};
  for (const tagREG_CHEQUE_3PS& cheque : cheques) {
    CString historico;
    if (const HRESULT hr = HistoricoDoCheque(cheque, historico); FAILED(hr))
      return hr;
    total.int64 += cheque.valor.int64;
    // The full value fills both amount columns and the last one carries the running total: 100.00
    // and 50.00 give 100.00 and 150.00.
    const ValoresLinha valores = {Data(cheque.vencimento), TextoCampo(cheque.numeroCheque), historico,
                                  FormataValor(CyDe(cheque.valor.int64)), FormataValor(CyDe(cheque.valor.int64)), FormataValor(total)};
    AdicionaLinhaValores(valores);
  }
  return S_OK;
}
