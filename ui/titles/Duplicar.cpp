/*
 * Multiplies one title into copies kept in memory. Duplica stores the dialog's answers in m_dados
 * and the chosen codes in m_codigos, lets Verifica refuse the whole request before the array is
 * allocated, then fills lVezes consecutive copies per code through PreparaCopia. Dates are
 * computed from the title in m_titulo with the copy's own n, while varied values build on the
 * previous copy. Inicializa has to run first, because the dialog, the servers and the error
 * reports use the company, user and session it stores.
 */
#include "ui/titles/Duplicar.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "com/BstrPtr.h"
#include "data/CDadosSarvo.h"
#include "framework/Arredondamento.h"
#include "framework/CInterfacePtr.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CopiaLimitada.h"
#include "framework/Datas.h"
#include "pelmora/QVTrataErro.h"
#include "servers/interfaces/IQVIntegracao.h"
#include "ui/titles/DlgDuplicar.h"
#include "ui/titles/DuplicarMoeda.h"
#include "ui/titles/IntervaloDatas.h"
#include "ui/titles/MensagensTitulos.h"
#include "ui/titles/NumeroDocumentoDuplicacao.h"

namespace {

constexpr int CASAS_VALOR = 2;
// A CY counts ten-thousandths, so 10% is held as 100,000 and 100% as 1,000,000; dividing by this
// brings base times percentage back to CY units.
constexpr LONGLONG CEM_POR_CENTO_CY = 100LL * 10000LL;   // a percentage of a CY, in CY units
constexpr HRESULT FIM_DA_GRADE = -1;
constexpr const char* DATA_COMPILACAO = __DATE__ " " __TIME__;

// The bytes of the bar code that a copy never inherits.
constexpr std::size_t INICIO_CODIGO_BARRAS = 416;
constexpr std::size_t FIM_CODIGO_BARRAS = 440;

// The date moved by `dias` days where it is set.
WORD MoveDias(WORD data, long dias) { return data == 0 ? 0 : static_cast<WORD>(data + dias); }

bool DataMovidaCabe(WORD data, long dias) { return data == 0 || data + dias <= GetDataMaxima(); }

// With lTipoVariacao 1 the variation is a percentage of the base, otherwise an amount added as it
// is. On a base of 200,00, a variation of 10 gives 220,00 as a percentage and 210,00 as an amount.
CY Variacao(CY base, const REG_DADOS_DUPLICACAO& dados)
{
  CY passo = CyDe(dados.vVariacao.int64);
  // The product of two 64-bit values can need 128 bits, so the division comes before the result is
  // narrowed.
  if (dados.lTipoVariacao == 1)
    passo.int64 = static_cast<LONGLONG>(static_cast<__int128>(base.int64) * dados.vVariacao.int64 / CEM_POR_CENTO_CY);
  CY valor{};
  valor.int64 = base.int64 + passo.int64;
  return ArredondaCurrency(valor, CASAS_VALOR);
}

}  // namespace

LONG CDuplicar::Inicializa(const char* empresa, WORD usuario, LONG sessao, int, WORD tipo)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_tipo = tipo;
  return 0;
}

WORD CDuplicar::CalculaNovaData(char tipo, WORD data, DWORD n) const
{
  const IntervaloDatas intervalo = tipo == 'E' ? IntervaloDatas{m_dados.lIntEmissao, m_dados.lTipoIntEmissao}
                                               : IntervaloDatas{m_dados.lIntVencimento, m_dados.lTipoIntVencimento};
  return ::CalculaNovaData(data, intervalo, n);
}

int CDuplicar::FazVerificacao(LONG diferenciar, DWORD vezes) const
{
  if (diferenciar == 0) return 1;
  if (CabeSufixoDuplicacao(m_titulo.numeroTitulo, vezes)) return 1;
  MENSAGENS_TITULOS.Mostra(MENSAGEM_DOCUMENTO_SEM_ESPACO);
  return 0;
}

// Reads "12|34|" as 12 and 34, in that order and with duplicates kept; the last bar may be
// missing. Text where no number starts ends the reading, which also keeps the loop from standing
// still.
void CDuplicar::FazListaSacadosCedentes(const CString& lista)
{
  const char* texto = lista;
  while (*texto != '\0') {
    char* fim = nullptr;
    const unsigned long codigo = std::strtoul(texto, &fim, 10);
    if (fim == texto) break;
    m_codigos.push_back(static_cast<DWORD>(codigo));
    texto = *fim == '|' ? fim + 1 : fim;
  }
}

// Looks in the title's grid for a line of kind LINHA_VALOR_NOTA. A server failure is reported and
// gives 0, the same answer as a grid without that line, so Verifica goes on to its other checks.
int CDuplicar::ContabilizadoPeloValorNF(const tagREG_RECPAGPS& titulo) const
{
  CInterfacePtr<IQVIntegracao, IID_IQVIntegracao> integracao;
  HRESULT resultado = integracao.CreateInstance(CLSID_QVIntegracao, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(resultado)) {
    QVTrataErro2(resultado, ERRO_CRIACAO_INTEGRACAO, SEVERIDADE_INTEGRACAO, m_empresa, FONTE, __LINE__, DATA_COMPILACAO);
    return 0;
  }
  const BstrPtr empresa(ConverteParaBSTR(m_empresa));
  resultado = integracao->Inicializa(empresa.get(), m_usuario, m_sessao);
  if (resultado != S_OK) {
    QVTrataErro2(resultado, ERRO_INICIALIZA_INTEGRACAO, SEVERIDADE_INTEGRACAO, m_empresa, FONTE, __LINE__, DATA_COMPILACAO);
    return 0;
  }
  resultado = integracao->InicializaIntegracao(empresa.get(), m_usuario, m_sessao);
  if (resultado != S_OK) {
    QVTrataErro2(resultado, ERRO_SEGUNDA_INICIALIZACAO, SEVERIDADE_INTEGRACAO, m_empresa, FONTE, __LINE__, DATA_COMPILACAO);
    return 0;
  }
  _REG_HEADER_GRADE_ps cabecalho{};
  _REG_GRADE_CONTABILIZACAO_ps linhas[MAXIMO_LINHAS_GRADE]{};
  WORD quantidade = 0;
  resultado = integracao->LeGrade(titulo.gradeContabil, &cabecalho, MAXIMO_LINHAS_GRADE, &quantidade, linhas);
  // FIM_DA_GRADE is negative yet counts as a good read, so the lines delivered with it are still
  // examined. A positive status other than S_OK gives 0 without a report.
  if (resultado != S_OK && resultado != FIM_DA_GRADE) {
    if (resultado < 0)
      QVTrataErro2(resultado, ERRO_LEITURA_GRADE, SEVERIDADE_INTEGRACAO, m_empresa, FONTE, __LINE__, DATA_COMPILACAO);
    return 0;
  }
  const int lidas = quantidade < MAXIMO_LINHAS_GRADE ? quantidade : MAXIMO_LINHAS_GRADE;
  for (int i = 0; i < lidas; ++i)
    if (linhas[i].tipo == LINHA_VALOR_NOTA) return 1;
  return 0;
}

// Stops at the first refusal, with its message shown. Copies made as forecasts get no grid, so the
// first two grid checks and the limit month are passed over for them.
bool CDuplicar::Verifica(const tagREG_RECPAGPS& titulo, WORD mesLimite, const REG_PERIODO_FILIAL& periodo,
                         int integracao, const REG_MESTRE_RECPAGPS& mestre) const
{
  const bool copiasPrevisao = m_dados.lPrevisao != 0;
  if (!copiasPrevisao && m_dados.lGradeExigeValor == 0 && titulo.gradeContabil != 0 &&
      ContabilizadoPeloValorNF(titulo) != 0) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_GRADE_VALOR_NF);
    return false;
  }
  if (titulo.previsao == 'N' && !copiasPrevisao && m_dados.iGradeContabil == 0 &&
      (integracao != 0 || mestre.bytes[MESTRE_EXIGE_GRADE] == 'S')) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_SEM_GRADE);
    return false;
  }
  if (FazVerificacao(m_dados.lDifDocumento, m_dados.lVezes) == 0) return false;
  // The product is taken in 64 bits so that it cannot wrap: 1,000 times for 66 codes is 66,000 and
  // is refused. The limit matters because Duplica hands the count back in a WORD.
  if (std::uint64_t{m_dados.lVezes} * m_codigos.size() > MAXIMO_COPIAS_DUPLICACAO) {
    MostraRecusa("A multiplicação geraria mais de 65.535 títulos. Diminua o número de vezes ou de sacados/cedentes.");
    return false;
  }

  // Intervals only move forward, so the last copy, n = lVezes, has the latest dates and stands for
  // the others against the upper limits.
  const WORD ultimaEmissao = CalculaNovaData('E', titulo.emissao, m_dados.lVezes);
  const WORD ultimoVencimento = CalculaNovaData('V', titulo.vencimento, m_dados.lVezes);
  const long diasEmissao = static_cast<long>(ultimaEmissao) - titulo.emissao;
  const long diasVencimento = static_cast<long>(ultimoVencimento) - titulo.vencimento;
  // A set date that comes back as 0 has passed the last date. dataEntSai, inicioVigMulta and
  // validadeDesconto are shifted by the same number of days and may overflow even when issue and
  // due dates fit.
  if ((titulo.emissao != 0 && ultimaEmissao == 0) || (titulo.vencimento != 0 && ultimoVencimento == 0) ||
      !DataMovidaCabe(titulo.dataEntSai, diasEmissao) || !DataMovidaCabe(titulo.inicioVigMulta, diasVencimento) ||
      !DataMovidaCabe(titulo.validadeDesconto, diasVencimento)) {
    MostraRecusa("As datas das cópias passariam de 31/12/2026, a última data aceita. Diminua o número de vezes ou o intervalo.");
    return false;
  }
  if (!copiasPrevisao && mesLimite != 0 && DataParaMesAno(ultimaEmissao) > mesLimite) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_MES_LIMITE);
    return false;
  }
  if (ultimaEmissao > periodo.ultimaData || ultimaEmissao < periodo.primeiraData) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_FORA_DO_PERIODO);
    return false;
  }
  // Here the first copy, n = 1, decides: it has the earliest issue date, so if its month comes
  // after the last closed one, those of the later copies do too.
  if (titulo.gradeContabil != 0 && periodo.ultimoMesFechado != 0 &&
      DataParaMesAno(CalculaNovaData('E', titulo.emissao, 1)) <= periodo.ultimoMesFechado) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_MES_FECHADO);
    return false;
  }
  if (ultimoVencimento < ultimaEmissao && titulo.estadoCalculo == 1) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_VENCIMENTO_ANTES_EMISSAO);
    return false;
  }
  return true;
}

void CDuplicar::RecusaConversao(LONG status) const
{
  if (status > 0)
    MENSAGENS_TITULOS.Mostra(MENSAGEM_CONVERSAO_MOEDA);
  else
    QVTrataErro2(status, ERRO_CONVERSAO_MOEDA, SEVERIDADE_CONVERSAO_MOEDA, m_empresa, FONTE, LINHA_CONVERSAO_MOEDA,
                 DATA_COMPILACAO);
}

// Without a list the title's own code is used, written as text so that it passes through the same
// parser. With a list and no due interval the own code is taken out: "10|20|" for a title of code
// 10 leaves only 20. The result may be empty, and Duplica then makes no copies.
void CDuplicar::MontaListaCodigos(const CString& listaDialogo, const tagREG_RECPAGPS& titulo)
{
  m_codigos.clear();
  CString proprio;
  proprio.Format("%lu|", static_cast<unsigned long>(static_cast<DWORD>(titulo.clienteFornecedor)));
  if (listaDialogo.IsEmpty()) {
    FazListaSacadosCedentes(proprio);
    return;
  }
  FazListaSacadosCedentes(listaDialogo);
  if (m_dados.lIntVencimento != 0) return;
  // Copies on the title's own due date are not made for its own code.
  for (auto codigo = m_codigos.begin(); codigo != m_codigos.end(); ++codigo)
    if (*codigo == static_cast<DWORD>(titulo.clienteFornecedor)) {
      m_codigos.erase(codigo);
      break;
    }
}

// Changes a copy already filled from the model, so an interval or variation left at 0 keeps the
// title's own field. clienteFornecedor must already hold the copy's code, since it is compared
// with the title's for the document number.
void CDuplicar::PreparaCopia(tagREG_RECPAGPS& copia, const tagREG_RECPAGPS& anterior, DWORD posicao, DWORD j,
                             bool seisDigitos) const
{
  const tagREG_RECPAGPS& titulo = m_titulo;
  if (m_dados.lPrevisao != 0) {
    copia.previsao = 'S';
    copia.gradeContabil = 0;
  } else {
    copia.previsao = 'N';
    copia.gradeContabil = m_dados.iGradeContabil;
  }
  if (m_dados.lIntEmissao != 0) {
    copia.emissao = CalculaNovaData('E', titulo.emissao, j);
    // dataEntSai keeps its distance from the issue date: 10/01/2026 moved one month is 31 days
    // later, so 12/01/2026 becomes 12/02/2026.
    copia.dataEntSai = MoveDias(titulo.dataEntSai, static_cast<long>(copia.emissao) - titulo.emissao);
    copia.dataLigadaEmissao = 0;
  }
  if (m_dados.lIntVencimento != 0) {
    copia.vencimento = CalculaNovaData('V', titulo.vencimento, j);
    const long dias = static_cast<long>(copia.vencimento) - titulo.vencimento;
    copia.inicioVigMulta = MoveDias(titulo.inicioVigMulta, dias);
    copia.validadeDesconto = MoveDias(titulo.validadeDesconto, dias);
  }
  if (m_dados.lDifDocumento != 0) {
    const CopiaDocumento documento{.documento = titulo.numeroTitulo,
                                   .repeticao = j,
                                   .posicao = posicao,
                                   .vezes = m_dados.lVezes,
                                   .vencimentoMuda = m_dados.lIntVencimento != 0,
                                   .proprioCodigo = static_cast<DWORD>(copia.clienteFornecedor) ==
                                                    static_cast<DWORD>(titulo.clienteFornecedor),
                                   .variosCodigos = m_codigos.size() > 1,
                                   .seisDigitos = seisDigitos};
    CopiaLimitada(NumeroDocumentoCopia(documento), copia.numeroTitulo, sizeof copia.numeroTitulo);
  }
  if (m_dados.vVariacao.int64 != 0) {
    // The variation compounds within one code: 100,00 with 10% gives 110,00, 121,00 and 133,10,
    // each rounded before it becomes the next base. At j = 1 the series starts again from the
    // title's value, so each code gets the same values.
    const CY base = CyDe(j == 1 ? titulo.valorTitulo.int64 : anterior.valorTitulo.int64);
    copia.valorTitulo.int64 = Variacao(base, m_dados).int64;
  }
}

LONG CDuplicar::Duplica(tagREG_RECPAGPS titulo, WORD mesLimite, REG_PERIODO_FILIAL periodo, int integracao,
                        REG_MESTRE_RECPAGPS mestre, WORD& quantidade, tagREG_RECPAGPS** titulos)
{
  m_titulo = titulo;
  m_titulo.numeroTitulo[sizeof m_titulo.numeroTitulo - 1] = '\0';
  CString listaDialogo;
  {
    CDlgDuplicar dialogo;
    dialogo.SetDados(m_empresa, m_usuario, m_sessao, m_tipo, m_titulo);
    if (dialogo.DoModal() != IDOK) return 1;
    m_dados = dialogo.GetDados();
    listaDialogo = dialogo.GetListaCodigos();
  }
  MoedaDuplicacao moeda(mestre, m_titulo.emissao);
  CDadosSarvo dados;
  dados.Inicializa(m_empresa, m_usuario, m_sessao);
  CString nomeEmpresa;
  if (dados.GetNomeEmpresa(nomeEmpresa) != S_OK) nomeEmpresa.Empty();

  MontaListaCodigos(listaDialogo, m_titulo);
  if (!Verifica(m_titulo, mesLimite, periodo, integracao, mestre)) return 0;

  // The value in currency is converted only when the issue date moves, since the conversion
  // depends on that date, and a variation takes precedence over it.
  const bool converteMoeda = m_dados.vVariacao.int64 == 0 && m_dados.lUsarValorMoeda != 0 &&
                             m_dados.lIntEmissao != 0 && m_titulo.valorMoeda.int64 > 0;

  tagREG_RECPAGPS modelo = m_titulo;
  std::memset(reinterpret_cast<BYTE*>(&modelo) + INICIO_CODIGO_BARRAS, 0, FIM_CODIGO_BARRAS - INICIO_CODIGO_BARRAS);
  // From here on a return without copies leaves 0 and null for the caller; the cancel and the
  // refusals above leave the outputs as they were.
  quantidade = 0;
  *titulos = nullptr;
  const std::size_t total = std::size_t{m_dados.lVezes} * m_codigos.size();
  if (total == 0) return 0;

  auto copias = std::make_unique<tagREG_RECPAGPS[]>(total);
  const bool seisDigitos = EmpresaNumeroSeisDigitos(static_cast<const char*>(nomeEmpresa));
  std::size_t proxima = 0;
  for (DWORD posicao = 0; posicao < m_codigos.size(); ++posicao) {
    for (DWORD j = 1; j <= m_dados.lVezes; ++j, ++proxima) {
      tagREG_RECPAGPS& copia = copias[proxima];
      // The whole model is copied first and the fields a copy must not inherit are cleared after
      // it; in the other order the assignment would bring them back.
      copia = modelo;
      copia.numero = 0;
      copia.referencia266 = copia.referencia270 = copia.referencia274 = 0;
      copia.chaveCobranca = 0;
      copia.referencia314 = copia.referencia318 = 0;
      copia.referencia322 = 0;
      std::memset(copia.nossoNumero, 0, sizeof copia.nossoNumero);
      copia.marcasNaoCopiadas[0] = copia.marcasNaoCopiadas[1] = 0;
      copia.tipoRetencao = 0;
      copia.marcaNaoCopiada = 0;
      copia.retencao = 'N';
      copia.clienteFornecedor = static_cast<LONG>(m_codigos[posicao]);
      PreparaCopia(copia, j == 1 ? modelo : copias[proxima - 1], posicao, j, seisDigitos);
      if (!converteMoeda) continue;
      // The conversion has to follow PreparaCopia, because it reads the copy's new issue date. One
      // failure abandons the whole request, and the unique_ptr frees the copies already made.
      if (const LONG status = moeda.ValorDaCopia(copia); status != 0) {
        RecusaConversao(status);
        return 0;
      }
    }
  }
  quantidade = static_cast<WORD>(total);
  *titulos = copias.release();
  return 0;
}
