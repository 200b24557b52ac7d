/*
 * Builds the world the compensation dialog is tested in, and the groups of settlements fed to it.
 * The constructor prepares folders, registry values and two register persons, while Receber and
 * Pagar assemble their groups in memory through AdicionaBaixa, using the same account numbers.
 * RecPagEspiao stands in for the server: it keeps a copy of each file piece it accepts, so a test
 * can compare them afterwards. ArquivosRelatorios shows what is left on disk.
 */
#include "AmbienteCompensacao.h"

#include <cstring>
#include <filesystem>

#include "com/SafeArray.h"
#include "framework/CChaveRegistro.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "win32/CodePage.h"

namespace compensacao {

namespace {

CY Centavos(LONGLONG centavos)
{
  CY valor{};
  // CY has four decimals, so a cent is 100 units: 1250 cents become 125.000 units, 12,50.
  valor.int64 = centavos * 100;
  return valor;
}

template <std::size_t N>
void Texto(char (&campo)[N], const char* texto)
{
  std::memset(campo, 0, N);
  std::strncpy(campo, texto, N - 1);
}

// A person of the register whose account (the settlements' code) holds its name.
void Pessoa(FixtureCadastro& fixture, LONG conta, LONG codigo, const char* classificacao, const char* nome,
            const char* documento)
{
  _RegContaPS registro = NovaConta(conta, classificacao, nome, CONTA_SINTETICA);
  // The account points at the register record `codigo`, the key under which the person is filed
  // below; the two must agree.
  registro.codigoCadastro = codigo;
  Texto(registro.documento, documento);
  fixture.Conta(PLANO_CONTABIL, registro);
  PessoaCadastro pessoa;
  pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
  fixture.Pessoa(codigo, pessoa);
}

}  // namespace

HRESULT RecPagEspiao::GravaArquivo(LONG zero, BSTR nome, VARIANT bytes)
{
  // A test sets `resposta` to a failure to make the server refuse; nothing is recorded then.
  if (resposta != S_OK) return resposta;
  void* dados = nullptr;
  // The type is checked first, so the array is only locked when it holds bytes. Either failure
  // returns before anything is recorded.
  if (bytes.vt != (VT_ARRAY | VT_UI1) || FAILED(SafeArrayAccessData(bytes.parray, &dados))) return E_INVALIDARG;
  zeros.push_back(zero);
  // Name and bytes are copied, since the array is released below and the caller keeps its
  // arguments. `pecas` and `zeros` grow together, so equal indexes belong to the same call.
  pecas.push_back({Utf16ParaCp1252(std::u16string_view(nome, SysStringLen(nome))),
                   std::string(static_cast<const char*>(dados), bytes.parray->rgsabound[0].cElements)});
  SafeArrayUnaccessData(bytes.parray);
  return S_OK;
}

AmbienteCompensacao::AmbienteCompensacao()
    : AmbienteDialogo(OpcoesAmbiente().Hoje(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}).PastaRetratos(PASTA_GOLDEN))
{
  std::filesystem::create_directories(pasta_.Raiz() + "/c/Rel");
  EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios", "C:\\Rel"),
            ERROR_SUCCESS);
  ArgumentosRecebidos::CopiaPrograma(pasta_.Raiz() + "/c/Apps/PQ/Mirdosa");
  EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path",
                                          "C:\\Apps\\PQ\\"),
            ERROR_SUCCESS);
  auto fixture = armazem_.NovaFixture<FixtureCadastro>();
  REG_PARAMETROS_PLANO parametros{};
  parametros.codigosProprios = 'N';
  fixture.Parametros(PLANO_CONTABIL, parametros);
  Pessoa(fixture, CONTA_ANDRADE, 15, "1.1.05", "Comercial Andrade Ltda", "12.345.678/0001-95");
  Pessoa(fixture, CONTA_BRAGANCA, 16, "2.1.07", "Bragança & Filhos", "98.765.432/0001-10");
  EXPECT_TRUE(fixture.Conclui());
}

void AmbienteCompensacao::AdicionaBaixa(CGrupoBaixas& grupo, char tipo, LONG numero, const char* documento,
                                        WORD emissao, WORD vencimento, LONGLONG valorTitulo, LONG pessoa,
                                        LONGLONG valorBaixado, LONGLONG juros, LONGLONG desconto,
                                        LONGLONG despesaCobranca)
{
  tagREG_RECPAGPS titulo{};
  titulo.numero = numero;
  titulo.tipo = tipo;
  titulo.emissao = emissao;
  titulo.vencimento = vencimento;
  titulo.valorTitulo = Centavos(valorTitulo);
  titulo.clienteFornecedor = pessoa;
  Texto(titulo.numeroTitulo, documento);
  tagREG_BAIXAPS baixa{};
  // The month/year comes from the issue date, not the due date: title 101, issued 10/01/2026 and
  // due 10/02/2026, is settled under January.
  baixa.mesAno = MesAnoDaData(emissao);
  baixa.numeroTitulo = numero;
  baixa.numeroBaixa = 1;
  baixa.clienteFornecedor = pessoa;
  baixa.valorPrincipal = Centavos(valorBaixado);
  baixa.juros = Centavos(juros);
  baixa.desconto = Centavos(desconto);
  baixa.despesaCobranca = Centavos(despesaCobranca);
  grupo.AdicionaTitulo(baixa, titulo);
}

CGrupoBaixas AmbienteCompensacao::Receber()
{
  CGrupoBaixas grupo;
  // Amounts are in cents. The first title is settled in full, 1.500,00 with 12,50 interest; the
  // second only in part, 500,00 of 800,50 with 5,00 discount.
  AdicionaBaixa(grupo, 'R', 101, "NF 1.203/1", DataCompacta(10, 1, 2026), DataCompacta(10, 2, 2026), 150000,
                CONTA_ANDRADE, 150000, 1250);
  AdicionaBaixa(grupo, 'R', 102, "NF 1.203/2", DataCompacta(10, 1, 2026), DataCompacta(10, 3, 2026), 80050,
                CONTA_ANDRADE, 50000, 0, 500);
  return grupo;
}

CGrupoBaixas AmbienteCompensacao::Pagar()
{
  CGrupoBaixas grupo;
  // Issued in December 2025, so its month/year falls in the year before the machine's date. It is
  // settled in full and without charges.
  AdicionaBaixa(grupo, 'P', 201, "DUP 77", DataCompacta(20, 12, 2025), DataCompacta(20, 2, 2026), 200000,
                CONTA_BRAGANCA, 200000);
  return grupo;
}

std::vector<std::string> AmbienteCompensacao::ArquivosRelatorios() const
{
  std::vector<std::string> nomes;
  // The order of a directory iterator is unspecified, so a test expecting several files should
  // sort them. The folder exists from the constructor on; a missing one would throw.
  for (const auto& entrada : std::filesystem::directory_iterator(pasta_.Raiz() + "/c/Rel"))
    nomes.push_back(entrada.path().filename().string());
  return nomes;
}

}  // namespace compensacao
