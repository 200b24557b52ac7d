// The demo company does business as a real one, read back from the store
// at the size `make run` shows: issues and settlements on working days of
// the branch's calendar, charges only past the day a due date may be paid,
// every due-date rule in use, title numbers the title code holds, long
// overdue receivables written off or with the collection agency.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/demo/GeradorDemoFeriados.h"
#include "servers/demo/GeradorDemoMestres.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/feriados/ArmazemFeriados.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/DiasUteis.h"
#include "servers/recpag/NumeroTitulo.h"
#include "servers/store/Armazem.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/FiltroLancamentos.h"

namespace {

constexpr WORD UM_ANO = 365;

struct TituloLido {
  tagREG_RECPAGPS titulo;
  std::vector<tagREG_BAIXAPS> baixas;
};

LONGLONG Aberto(const TituloLido& lido) { return lido.titulo.valorTitulo.int64 - lido.titulo.valorBaixado.int64; }

class GeradorDemoNegocioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    pasta_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                       ("demo-negocio-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*pasta_);
    const std::string caminho = (*pasta_ / "dados.db").string();
    GeraDemo(caminho, TamanhoDemo::Demo);
    armazem_ = new Armazem(caminho);
    const std::string empresa(EMPRESA_DEMO);
    const ArmazemRecPag recPag(armazem_->Db(), empresa);
    titulos_ = new std::vector<TituloLido>;
    for (const REG_PONTEIRO_PS& chave : recPag.SelecionaTitulos(CriteriosTitulos{})) {
      TituloLido lido{*recPag.LeTitulo(chave.mesAno, chave.numero), recPag.LeBaixas(chave.mesAno, chave.numero)};
      LiberaTextos(std::span(lido.baixas));
      titulos_->push_back(std::move(lido));
    }
  }
  static void TearDownTestSuite()
  {
    delete titulos_;
    delete armazem_;
    std::error_code erro;
    std::filesystem::remove_all(*pasta_, erro);
    delete pasta_;
  }

  static const SqliteDb& Db() { return armazem_->Db(); }
  static const std::vector<TituloLido>& Titulos() { return *titulos_; }

  static std::filesystem::path* pasta_;
  static Armazem* armazem_;
  static std::vector<TituloLido>* titulos_;
};

std::filesystem::path* GeradorDemoNegocioTest::pasta_ = nullptr;
Armazem* GeradorDemoNegocioTest::armazem_ = nullptr;
std::vector<TituloLido>* GeradorDemoNegocioTest::titulos_ = nullptr;

// Nobody issues, settles or moves money on a Saturday, a Sunday or a
// holiday of the branch's calendar; due dates do fall on such days.
TEST_F(GeradorDemoNegocioTest, EmissoesBaixasELancamentosSoEmDiasUteisDaFilial)
{
  DiasUteis dias(Db(), std::string(EMPRESA_DEMO));
  const auto util = [&dias](WORD filial, WORD data) { return dias.Prazo(filial, data) == data; };
  int vencimentosSemExpediente = 0;
  for (const TituloLido& lido : Titulos()) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    SCOPED_TRACE(std::to_string(ChaveDoTitulo(titulo).mesAno) + "-" + std::to_string(titulo.numero));
    EXPECT_TRUE(util(titulo.filial, titulo.emissao)) << titulo.emissao;
    vencimentosSemExpediente += util(titulo.filial, titulo.vencimento) ? 0 : 1;
    for (const tagREG_BAIXAPS& baixa : lido.baixas) {
      EXPECT_TRUE(util(titulo.filial, baixa.dataBaixa)) << baixa.dataBaixa;
    }
  }
  EXPECT_GT(vencimentosSemExpediente, 0);
  const ArmazemTesouraria tesouraria(Db(), std::string(EMPRESA_DEMO));
  for (const REG_PONTEIRO_PS& chave : tesouraria.SelecionaLancamentos(CriteriosLancamentos{})) {
    const tagREG_TESOURARIAPS lancamento = *tesouraria.LeLancamento(chave);
    if (std::string_view(lancamento.numeroDocumento).starts_with("DOC ")) {  // the company's daily entries
      EXPECT_TRUE(util(lancamento.filial, lancamento.dataLancamento)) << lancamento.numero;
    }
  }
}

// A due date on a weekend or holiday paid on the next working day is paid
// on time: no interest, no fine. Paid later, it is charged.
TEST_F(GeradorDemoNegocioTest, VencimentoSemExpedientePagoNoDiaUtilSeguinteNaoTemEncargos)
{
  DiasUteis dias(Db(), std::string(EMPRESA_DEMO));
  int pagosNoDiaUtil = 0;
  int cobrados = 0;
  for (const TituloLido& lido : Titulos()) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    const WORD prazo = dias.Prazo(titulo.filial, titulo.vencimento);
    for (const tagREG_BAIXAPS& baixa : lido.baixas) {
      EXPECT_GT(LONGLONG{baixa.valorPrincipal.int64}, 0) << titulo.numero;
      SCOPED_TRACE(std::to_string(titulo.numero) + " baixa " + std::to_string(baixa.dataBaixa));
      if (baixa.dataBaixa <= prazo) {
        EXPECT_EQ(LONGLONG{baixa.juros.int64}, 0);
        EXPECT_EQ(LONGLONG{baixa.multa.int64}, 0);
        pagosNoDiaUtil += prazo != titulo.vencimento && baixa.dataBaixa > titulo.vencimento ? 1 : 0;
      } else if (titulo.percJuros != 0 && baixa.abatimentos.int64 == 0) {
        EXPECT_GT(LONGLONG{baixa.juros.int64 + baixa.multa.int64}, 0);
        ++cobrados;
      }
    }
  }
  EXPECT_GT(pagosNoDiaUtil, 0);
  EXPECT_GT(cobrados, 0);
}

// Plain due dates that count days late (1) and that do not (0), and due-date
// conditions of the register (2 on), which take no charges; late payables
// are charged as receivables are.
TEST_F(GeradorDemoNegocioTest, CadaRegraDeVencimentoEmUsoEEncargosSoNasSimples)
{
  std::map<BYTE, int> porRegra;
  std::map<char, int> atrasadosCobrados;
  for (const TituloLido& lido : Titulos()) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    ++porRegra[titulo.estadoCalculo];
    for (const tagREG_BAIXAPS& baixa : lido.baixas) {
      if (titulo.estadoCalculo > 1) {
        EXPECT_EQ(LONGLONG{baixa.juros.int64 + baixa.multa.int64 + baixa.desconto.int64}, 0) << titulo.numero;
      }
      if (baixa.juros.int64 > 0 && baixa.multa.int64 > 0)
        ++atrasadosCobrados[titulo.tipo];
    }
  }
  EXPECT_GT(porRegra[0], 0);
  EXPECT_GT(porRegra[1], porRegra[0]);
  std::set<BYTE> condicoes;
  for (const auto& [regra, quantos] : porRegra) {
    EXPECT_LE(regra, 4) << "a due-date condition the register does not hold";
    if (regra >= 2)
      condicoes.insert(regra);
  }
  EXPECT_EQ(condicoes.size(), 3u);
  EXPECT_GT(atrasadosCobrados['R'], 0);
  EXPECT_GT(atrasadosCobrados['P'], 0);
}

// Every title number fits the title code's six digits: each month numbers
// its titles (withheld taxes among them) from 1 on, one key per title.
TEST_F(GeradorDemoNegocioTest, NumerosDeTituloCabemNoCodigoDoTitulo)
{
  std::map<WORD, std::set<LONG>> porMes;
  for (const TituloLido& lido : Titulos()) {
    EXPECT_TRUE(NumeroTituloValido(lido.titulo.numero)) << lido.titulo.numero;
    EXPECT_TRUE(porMes[ChaveDoTitulo(lido.titulo).mesAno].insert(lido.titulo.numero).second);
  }
  for (const auto& [mesAno, numeros] : porMes) {
    EXPECT_LE(*numeros.begin(), 2) << mesAno;
    EXPECT_LT(*numeros.rbegin(), 100) << mesAno;
  }
}

// Every title, of either kind and any year, names its party by its
// chart-of-accounts code and has a classification, so the movement report
// shows a name and an account on each line whatever the request.
TEST_F(GeradorDemoNegocioTest, CadaTituloTemParteDoPlanoEClassificacao)
{
  const ArmazemRecPag recPag(Db(), std::string(EMPRESA_DEMO));
  std::map<char, int> classificados;
  for (const TituloLido& lido : Titulos()) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&titulo)[453], 'R') << titulo.numero;
    const LONG origem = titulo.tipo == 'R' ? ORIGEM_RECEBER : ORIGEM_PAGAR;
    const std::optional<std::string> contas = recPag.LeContas(origem, ChaveDoTitulo(titulo).mesAno, titulo.numero);
    EXPECT_TRUE(contas.has_value() && !contas->empty()) << titulo.tipo << ' ' << titulo.numero;
    ++classificados[titulo.tipo == 'R' ? 'R' : 'P'];
  }
  EXPECT_GT(classificados['R'], 0);
  EXPECT_GT(classificados['P'], 0);
}

// A receivable still open a year past its due date is with the collection
// agency; the others of that age were written off, a settlement of the open
// balance that brought nothing in. Most of the overdue balance is recent.
TEST_F(GeradorDemoNegocioTest, RecebiveisVencidosHaMaisDeUmAnoBaixadosComoPerdaOuEmCobranca)
{
  LONGLONG vencido = 0;
  LONGLONG vencidoHaUmAno = 0;
  int perdas = 0;
  int emCobranca = 0;
  for (const TituloLido& lido : Titulos()) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    if (titulo.tipo != 'R' || titulo.vencimento >= HojeDemo())
      continue;
    const bool haUmAno = titulo.vencimento + UM_ANO < HojeDemo();
    if (Aberto(lido) > 0) {
      vencido += Aberto(lido);
      if (haUmAno) {
        vencidoHaUmAno += Aberto(lido);
        EXPECT_EQ(WORD{titulo.portador}, PORTADOR_COBRANCA_DEMO) << titulo.numero;
        ++emCobranca;
      }
    }
    for (const tagREG_BAIXAPS& baixa : lido.baixas) {
      if (baixa.abatimentos.int64 == 0)
        continue;
      ++perdas;
      EXPECT_TRUE(haUmAno) << titulo.numero;
      EXPECT_EQ(LONGLONG{baixa.abatimentos.int64}, LONGLONG{baixa.valorPrincipal.int64});
      EXPECT_EQ(LONGLONG{baixa.juros.int64 + baixa.multa.int64}, 0);
    }
  }
  EXPECT_GT(perdas, 0);
  EXPECT_GT(emCobranca, 0);
  EXPECT_LT(vencidoHaUmAno * 2, vencido) << "of " << vencido;
}

// Due dates spread over the last month as over any other: none piled onto
// the window's last day.
TEST_F(GeradorDemoNegocioTest, VencimentosNaoSeAmontoamNoFimDaJanela)
{
  std::map<WORD, int> porDia;
  for (const TituloLido& lido : Titulos())
    ++porDia[lido.titulo.vencimento];
  int maisCheio = 0;
  for (const auto& [dia, quantos] : porDia)
    maisCheio = std::max(maisCheio, quantos);
  EXPECT_LT(porDia[DataCompacta(31, 12, 2026)] * 2, maisCheio + 2);
  EXPECT_LE(porDia.rbegin()->first, DataCompacta(31, 12, 2026));
}

// A natural person never buys beyond its credit limit at once.
TEST_F(GeradorDemoNegocioTest, PessoaFisicaCompraDentroDoLimite)
{
  const ArmazemCadastroCFRT cadastro(Db(), std::string(EMPRESA_DEMO));
  int compras = 0;
  for (const TituloLido& lido : Titulos()) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    if (titulo.tipo != 'R' || !PessoaFisicaDemo(titulo.clienteFornecedor))
      continue;
    ++compras;
    EXPECT_LE(LONGLONG{titulo.valorTitulo.int64}, LONGLONG{cadastro.LeLimiteCredito(titulo.clienteFornecedor)->int64})
        << titulo.numero;
  }
  EXPECT_GT(compras, 0);
}

// The supplier that also buys is a customer in the register too, and has
// open receivables and payables for a compensation.
TEST_F(GeradorDemoNegocioTest, FornecedorQueCompraTemAbertosDosDoisLados)
{
  const ArmazemCadastroCFRT cadastro(Db(), std::string(EMPRESA_DEMO));
  const BYTE tipo = cadastro.LePessoa(FORNECEDOR_CLIENTE_DEMO)->principal.tipo;
  EXPECT_NE(tipo & CFRT_TIPO_CLIENTE, 0);
  EXPECT_NE(tipo & CFRT_TIPO_FORNECEDOR, 0);
  std::map<char, int> abertos;
  for (const TituloLido& lido : Titulos())
    if (lido.titulo.clienteFornecedor == FORNECEDOR_CLIENTE_DEMO && Aberto(lido) > 0)
      ++abertos[lido.titulo.tipo];
  EXPECT_GT(abertos['R'], 0);
  EXPECT_GT(abertos['P'], 0);
}

// The movable holidays are in every calendar: Carnaval, Good Friday and
// Corpus Christi of 2026.
TEST(CalendarioDemoTest, FeriadosMoveisEmCadaCalendario)
{
  const CalendarioDemo calendario(2024);
  for (const WORD filial : {WORD{1}, WORD{2}}) {
    SCOPED_TRACE(filial);
    for (const WORD feriado : {DataCompacta(17, 2, 2026), DataCompacta(3, 4, 2026), DataCompacta(4, 6, 2026)})
      EXPECT_FALSE(calendario.DiaUtil(filial, feriado)) << feriado;
    EXPECT_EQ(calendario.ProximoDiaUtil(filial, DataCompacta(4, 4, 2026)), DataCompacta(6, 4, 2026));
    EXPECT_TRUE(calendario.DiaUtil(filial, DataCompacta(2, 4, 2026)));
  }
  // 25 January (a Thursday in 2024) is a holiday of the capital only: the
  // head office's.
  EXPECT_FALSE(calendario.DiaUtil(1, DataCompacta(25, 1, 2024)));
  EXPECT_TRUE(calendario.DiaUtil(2, DataCompacta(25, 1, 2024)));
}

TEST_F(GeradorDemoNegocioTest, FeriadosMoveisGravadosNosCalendarios)
{
  const ArmazemFeriados feriados(Db(), std::string(EMPRESA_DEMO));
  for (const LONG codigo : {1, 2, 3}) {
    std::set<WORD> datas;
    for (const REG_DIA_FERIADO& dia : feriados.LeDias(codigo))
      datas.insert(dia.data);
    for (const WORD feriado : {DataCompacta(17, 2, 2026), DataCompacta(3, 4, 2026), DataCompacta(4, 6, 2026),
                               DataCompacta(4, 3, 2025)})
      EXPECT_TRUE(datas.contains(feriado)) << codigo << " " << feriado;
  }
}

}  // namespace
