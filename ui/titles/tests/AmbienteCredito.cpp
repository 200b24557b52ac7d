/*
 * Fills the store with accounts and customers' credits for the credit dialogs' tests, and reads
 * back the reports they leave. The constructor files the accounts first and then calls Credito
 * once per credit; tests can call it again for more. Each use of a credit becomes a receivable,
 * its settlement and a use record that refers to that settlement. Title and settlement numbers
 * come from counters in the object, so they stay distinct across calls.
 */
#include "AmbienteCredito.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/CChaveRegistro.h"
#include "framework/CodigoMensal.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"

namespace credito {

namespace {

template <std::size_t N>
void Texto(char (&campo)[N], const char* texto)
{
  std::memset(campo, 0, N);
  std::strncpy(campo, texto, N - 1);
}

// An analytic account of the chart that the register's flag `flag` marks.
_RegContaPS Conta(LONG numero, const char* chave, const char* nome, int flag)
{
  _RegContaPS conta = NovaConta(numero, chave, nome, CONTA_ANALITICA);
  // The account number doubles as the register code, so one constant such as CLIENTE_ANDRADE
  // serves for both.
  conta.codigoCadastro = numero;
  Texto(conta.chave, chave);
  Texto(conta.codigo, chave);
  // Every flag is set to 'N' before one becomes 'S', so an account is marked as customer or as
  // supplier, not both.
  std::fill(std::begin(conta.flags), std::end(conta.flags), 'N');
  conta.flags[flag] = 'S';
  return conta;
}

}  // namespace

CY Centavos(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

AmbienteCredito::AmbienteCredito()
    : AmbienteDialogo(OpcoesAmbiente().Hoje(SYSTEMTIME{2026, 6, 0, 15, 10, 0, 0, 0}).PastaRetratos(PASTA_GOLDEN))
{
  std::filesystem::create_directories(pasta_.Raiz() + "/c/Rel");
  EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios", "C:\\Rel"),
            ERROR_SUCCESS);
  // The viewer is copied into the folder that the variable TRAVESSOL_MODULOS, set by `modulos_`,
  // points to; the two paths must stay the same.
  ArgumentosRecebidos::CopiaPrograma(pasta_.Caminho() + "/modulos/Mirdosa");
  {
    // The block ends the accounts' fixture, already concluded, before Credito opens its own on the
    // same store.
    auto cadastro = armazem_.NovaFixture<FixtureCadastro>();
    REG_PARAMETROS_PLANO parametros{};
    parametros.codigosProprios = 'N';
    cadastro.Parametros(PLANO_CONTABIL, parametros);
    cadastro.Conta(PLANO_CONTABIL, Conta(CLIENTE_ANDRADE, "C01015", "Comercial Andrade Ltda", FLAG_CONTA_CLIENTE));
    cadastro.Conta(PLANO_CONTABIL, Conta(CLIENTE_BRAGANCA, "C01016", "Bragança & Filhos", FLAG_CONTA_CLIENTE));
    cadastro.Conta(PLANO_CONTABIL, Conta(CLIENTE_DIAS, "C01017", "Casa Dias Materiais", FLAG_CONTA_CLIENTE));
    cadastro.Conta(PLANO_CONTABIL, Conta(FORNECEDOR_ESTEVES, "F05001", "Esteves Distribuidora", FLAG_CONTA_FORNECEDOR));
    EXPECT_TRUE(cadastro.Conclui());
  }
  Credito(CLIENTE_ANDRADE, 1, DataCompacta(10, 3, 2026), 10000, "DEV 0001",
          {{DataCompacta(20, 3, 2026), 3000, "NF 2.001"}, {DataCompacta(2, 4, 2026), 2000, "NF 2.002"}});
  Credito(CLIENTE_ANDRADE, 7, DataCompacta(5, 5, 2026), 25000, "DEV 0007", {{DataCompacta(12, 5, 2026), 10000, "NF 2.050"}});
  // The oldest of Andrade's credits has the highest key and is filed last, so order by date
  // differs from order by key and by filing.
  Credito(CLIENTE_ANDRADE, 9, DataCompacta(15, 12, 2025), 6000, "DEV 0099", {});
  Credito(CLIENTE_BRAGANCA, 12, DataCompacta(20, 4, 2026), 8000, "DEV 0012", {});
  // The three uses, 120,50, 79,50 and 300,00, add up to 500,00 and leave nothing of the credit.
  Credito(CLIENTE_DIAS, 20, DataCompacta(3, 2, 2026), 50000, "DEV 0020",
          {{DataCompacta(10, 2, 2026), 12050, "DUP 3.310/1"},
           {DataCompacta(10, 3, 2026), 7950, "DUP 3.310/2"},
           {DataCompacta(10, 4, 2026), 30000, "DUP 3.310/3"}});
}

void AmbienteCredito::Credito(LONG cliente, LONG chave, WORD data, LONGLONG centavos, const char* documento,
                              std::initializer_list<Uso> usos)
{
  REG_CREDITO_PS credito{};
  credito.chave = chave;
  // Made of the month of the credit's date and its key, so `chave` has to be unique among the
  // credits.
  credito.codigoMensal = static_cast<LONG>(MontaCodigoMensal(MesAnoDaData(data), static_cast<DWORD>(chave)));
  Texto(credito.documento, documento);
  credito.data = data;
  credito.valor.int64 = Centavos(centavos).int64;
  std::vector<REG_USO_CREDITO> linhas;
  {
    auto fixture = armazem_.NovaFixture<Fixture>();
    for (const Uso& uso : usos) {
      // The counter runs on between calls: the constructor's six uses take titles 201 to 206, and
      // a test's next one gets 207. The value is 1.000,00, above the largest use filed here,
      // 300,00.
      tagREG_RECPAGPS titulo = NovoTitulo(m_proximoTitulo++, 'R', static_cast<WORD>(uso.data - 10), 100000 * 100);
      titulo.clienteFornecedor = cliente;
      Texto(titulo.numeroTitulo, uso.titulo);
      fixture.Titulo(titulo);
      tagREG_BAIXAPS baixa{};
      baixa.numeroBaixa = m_proximaBaixa++;
      baixa.clienteFornecedor = cliente;
      baixa.dataBaixa = uso.data;
      baixa.valorPrincipal.int64 = Centavos(uso.centavos).int64;
      fixture.Baixa(titulo, baixa);
      REG_USO_CREDITO linha{};
      linha.valorUsado.int64 = Centavos(uso.centavos).int64;
      linha.numeroBaixa = baixa.numeroBaixa;
      // The month/year is that of the title's key, not taken from the date of the use; with the
      // settlement number it identifies the settlement.
      linha.mesAno = ChaveDoTitulo(titulo).mesAno;
      linhas.push_back(linha);
    }
    // The settlements are concluded and this fixture closed before the credit and the uses that
    // refer to them are written.
    EXPECT_TRUE(fixture.Conclui());
  }
  auto operacoes = armazem_.NovaFixture<FixtureOperacoes>();
  operacoes.Credito(cliente, credito);
  // Uses go in after their credit, under its key; a credit with an empty list, like 9 or 12, stays
  // unused.
  for (const REG_USO_CREDITO& linha : linhas) operacoes.UsoCredito(chave, linha);
  EXPECT_TRUE(operacoes.Conclui());
}

std::vector<std::string> AmbienteCredito::ArquivosRelatorios() const
{
  std::vector<std::string> nomes;
  for (const auto& entrada : std::filesystem::directory_iterator(pasta_.Raiz() + "/c/Rel"))
    nomes.push_back(entrada.path().filename().string());
  return nomes;
}

std::string AmbienteCredito::RelatorioUnico() const
{
  const std::vector<std::string> nomes = ArquivosRelatorios();
  if (nomes.size() != 1) {
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty text returned; the test goes on with it.
    ADD_FAILURE() << nomes.size() << " report files";
    return {};
  }
  // Binary mode keeps the line ends as written, so the content can be compared byte for byte.
  std::ifstream arquivo(pasta_.Raiz() + "/c/Rel/" + nomes[0], std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(arquivo), {});
}

}  // namespace credito
