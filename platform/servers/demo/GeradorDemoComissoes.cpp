/*
 * Writes the representatives first, each as an account of the plan and a person of the register,
 * then walks the receivable titles and gives about half of them a commission owed to one of those
 * representatives. A title is read, gets its commission entry and perhaps an invoice, and is then
 * written back with its flags changed. Rows and invoices share one transaction, so a refusal on
 * the way stops before the commit. The random draws come from a single stream in title order, so
 * adding, dropping or moving one draw changes the commissions of the titles after it.
 */
#include "servers/demo/GeradorDemoComissoes.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/comercial/ArmazemComercial.h"
#include "servers/demo/EnderecosDemo.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/CamposComissao.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/ExigeGravacao.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr std::uint64_t SEMENTE_COMISSOES = SEMENTE_DEMO ^ 0xC0A1'5500ULL;
constexpr BYTE MODULO_NOTA_FISCAL = 5;

struct RepresentanteDemo {
  const char* nome;
  const char* baseDocumento;  // CPF or CNPJ without its check digits
  bool fisica;
  bool isento;                // PIS/COFINS/CSLL
  WORD aliquotaIr;            // hundredths of a percent
  const char* contato;
};

constexpr RepresentanteDemo REPRESENTANTES[REPRESENTANTES_DEMO] = {
    {"Lima & Prado Representações Ltda.", "274183300001", false, false, 1500, "Marcos Lima"},
    {"Paula Regina Andrade", "318442907", true, false, 1000, "Paula Regina Andrade"},
    {"Sul Comercial Representações S.A.", "095528710001", false, true, 1500, "Renata Borges"},
};

// 123.456.789-09 or 11.222.333/0001-81.
std::string Mascarado(const std::string& digitos)
{
  // Eleven digits are a CPF; any other length is laid out as the fourteen digits of a CNPJ, and
  // substr throws std::out_of_range when there are fewer than twelve.
  if (digitos.size() == 11)
    return digitos.substr(0, 3) + "." + digitos.substr(3, 3) + "." + digitos.substr(6, 3) + "-" + digitos.substr(9);
  return digitos.substr(0, 2) + "." + digitos.substr(2, 3) + "." + digitos.substr(5, 3) + "/" + digitos.substr(8, 4) +
         "-" + digitos.substr(12);
}

// The representatives' persons of the register stand before the customers'
// (their accounts are PRIMEIRO_REPRESENTANTE_DEMO on).
LONG PessoaDoRepresentante(LONG indice) { return 901 + indice; }

// The monthly code of a number and month/year number: number in the upper
// 20 bits, month/year in the low 12.
LONG CodigoMensal(WORD mesAno, LONG numero) { return static_cast<LONG>((static_cast<DWORD>(numero) << 12) | mesAno); }

// Account and person point at each other: the first representative is account 60001 with
// codigoCadastro 901, and person 901 with numeroConta 60001. Both numbers come from the same
// index, so the two records must be written from the same turn of the loop.
void GravaRepresentantes(const SqliteDb& db, const std::string& empresa)
{
  const ArmazemPlano contabil(db, empresa, PLANO_CONTABIL);
  const ArmazemCadastroCFRT cadastro(db, empresa);
  for (LONG i = 0; i < REPRESENTANTES_DEMO; ++i) {
    const RepresentanteDemo& dados = REPRESENTANTES[i];
    const LONG codigo = PRIMEIRO_REPRESENTANTE_DEMO + i;
    const std::string documento =
        Mascarado(dados.fisica ? ComDigitosCPF(dados.baseDocumento) : ComDigitosCNPJ(dados.baseDocumento));
    _RegContaPS conta{};
    conta.numero = codigo;
    conta.numeroReferencia = codigo;
    conta.codigoCadastro = PessoaDoRepresentante(i);
    conta.tipo = CONTA_ANALITICA;
    std::fill(std::begin(conta.flags), std::end(conta.flags), 'N');
    // The same text, "R60001" for the first one, serves as both the key and the code of the
    // account.
    std::string chave = "R";
    chave += std::to_string(codigo);
    PoeTexto(conta.chave, chave);
    PoeTexto(conta.codigo, chave);
    PoeTexto(conta.classificacao, "2.1.09." + std::to_string(i + 1));
    PoeTexto(conta.nome, dados.nome);
    PoeTexto(conta.documento, documento);
    ExigeDemo(contabil.GravaConta(conta), "a representative's account");

    PessoaCadastro pessoa;
    pessoa.principal.tipo = static_cast<BYTE>(CFRT_TIPO_REPRESENTANTE | (dados.fisica ? CFRT_PESSOA_FISICA : 0));
    // The account number has to fit 16 bits: 60001 to 60003 do, but a code above 65535 would lose
    // its upper bits here.
    pessoa.principal.numeroConta = static_cast<WORD>(codigo);
    pessoa.principal.byte95 = static_cast<BYTE>(dados.isento ? 'S' : 'N');
    PoeTexto(pessoa.principal.nome, dados.nome);
    PoeTexto(pessoa.principal.contato, dados.contato);
    PoeTexto(pessoa.principal.documento, documento);
    // A natural person fills the pessoa part and a legal person the empresa part; the number made
    // for the first representative is 110060001.
    if (dados.fisica)
      pessoa.pessoa.estadoCivil = 'C';
    else
      PoeTexto(pessoa.empresa.numero32, std::to_string(110000000 + codigo));  // state registration
    pessoa.endereco = EnderecoDemo(codigo, codigo, 1, dados.contato);
    // Matches the single text filled in on the next line, so it must change if more texts are
    // added.
    pessoa.endereco.quantidadeTextos = 1;
    PoeTexto(pessoa.textos.texto1, "comercial" + std::to_string(codigo) + "@representantes.com.br");
    pessoa.registro23.percentual22 = dados.aliquotaIr;
    ExigeDemo(cadastro.GravaPessoa(PessoaDoRepresentante(i), pessoa), "a representative");
  }
}

// Draws of the commission entries, from the stream of their own.
class Sorteio {
 public:
  // Draws 0 to 99, so 50 is met by 0 to 49, 0 is never met and 100 always is. Each call uses up
  // the stream, whatever the answer.
  bool Chance(int porCento) { return std::uniform_int_distribution<int>(0, 99)(gerador_) < porCento; }
  LONG Representante()
  {
    return PRIMEIRO_REPRESENTANTE_DEMO + std::uniform_int_distribution<LONG>(0, REPRESENTANTES_DEMO - 1)(gerador_);
  }
  // 2 % to 6 % in steps of 0.5 %, in ten-thousandths of a percent.
  LONG Percentual() { return 20000 + 5000 * std::uniform_int_distribution<LONG>(0, 8)(gerador_); }

 private:
  // The seed fixes the engine's numbers, but how std::uniform_int_distribution turns them into a
  // range is left to the standard library, so the rows can differ between libraries.
  std::mt19937_64 gerador_{SEMENTE_COMISSOES};
};

// The amount is worked out in CY units, where 10000 is one unit of currency, and the percentage
// has 10000 to the percent, hence the division by 1000000. A title of 1,234.56 at 2.5 % gives
// 12345600 * 25000 / 1000000 = 308640, which rounds to 308600, or 30.86. The product fits 64 bits
// for titles up to about 15 billion at 6 %.
tagREG_RECPAGPS Comissao(LONG representante, char tipo, LONG percentual, LONGLONG valorTitulo, char marca,
                         bool guardaPercentual)
{
  tagREG_RECPAGPS comissao{};
  comissao.clienteFornecedor = representante;
  // Rounded to the cent.
  comissao.valorTitulo.int64 = (valorTitulo * percentual / 1000000 + 50) / 100 * 100;
  // Zero here means only that the percentage is not kept; the amount above was still computed from
  // it.
  PoeCampo<LONG>(&comissao, COMISSAO_PERCENTUAL, guardaPercentual ? percentual : 0);
  PoeCampo<char>(&comissao, COMISSAO_MARCA, marca);
  PoeCampo<char>(&comissao, COMISSAO_TIPO, tipo);
  return comissao;
}

}  // namespace

void GeraComissoesDemo(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  // The table is created before the transaction starts, and not attempted when the store failed to
  // open.
  ExigeDemo(armazem.Aberto() && ArmazemComercial::CriaTabela(armazem.Db()), "to open");
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  ExigeDemo(transacao.Started(), "to open");
  const std::string codigoEmpresa(empresa);
  GravaRepresentantes(armazem.Db(), codigoEmpresa);

  const ArmazemRecPag dados(armazem.Db(), codigoEmpresa);
  const ArmazemComercial comercial(armazem.Db(), codigoEmpresa);
  const WORD inicioNotas = DataCompacta(1, 1, 2026);
  Sorteio sorteio;
  CriteriosTitulos receber;
  receber.tipo = 'R';
  for (const REG_PONTEIRO_PS& chave : dados.SelecionaTitulos(receber)) {
    std::optional<tagREG_RECPAGPS> titulo = dados.LeTitulo(chave.mesAno, chave.numero);
    // The draw comes last on purpose of order: titles that cannot be read or have retencao 'S'
    // take nothing from the stream.
    if (!titulo || titulo->retencao == 'S' || !sorteio.Chance(50))
      continue;
    const LONGLONG valor = titulo->valorTitulo.int64;
    // These draws go into variables one by one because C++ leaves the order in which function
    // arguments are evaluated open; drawn inside the call, representative and percentage could
    // swap their numbers.
    const bool faturamento = sorteio.Chance(50);
    const LONG representante = sorteio.Representante();
    const LONG percentual = sorteio.Percentual();
    // Each branch makes exactly one more draw, so the stream stands at the same point for the next
    // title. On invoicing the draw decides whether the percentage is kept; on receipt it decides
    // the mark, and the percentage is stored as 0.
    if (faturamento) {
      ExigeDemo(dados.AcrescentaComissao(chave, Comissao(representante, COMISSAO_FATURAMENTO, percentual, valor, 'N',
                                                         sorteio.Chance(50))),
                "a commission");
    } else {
      ExigeDemo(dados.AcrescentaComissao(chave, Comissao(representante, COMISSAO_RECEBIMENTO, percentual, valor,
                                                         sorteio.Chance(50) ? 'S' : 'N', false)),
                "a commission");
    }
    titulo->temComissoes = 'S';
    // Both reference fields must still be zero, so a title already tied to another document keeps
    // its link. Compact dates grow with the calendar, which lets the issue date be compared as a
    // number.
    if (faturamento && titulo->emissao >= inicioNotas && titulo->referencia266 == 0 && titulo->marcaNaoCopiada == 0) {
      // The invoice takes the title's own number and month/year: title 7 gives 7 * 4096 plus the
      // month/year, and its order, numbered 507, gives 507 * 4096 plus the same. The title stores
      // this code as its reference, so it must equal the key the document is filed under.
      const LONG nota = CodigoMensal(chave.mesAno, chave.numero);
      titulo->referencia266 = nota;
      titulo->marcaNaoCopiada = MODULO_NOTA_FISCAL;
      DocumentoComercial documento;
      documento.registro.valor.int64 = valor;
      documento.registro.numero = chave.numero;
      documento.registro.data = titulo->emissao;
      documento.registro.parcela = 1;
      documento.codigos.push_back(CodigoMensal(chave.mesAno, 500 + chave.numero));  // the order
      ExigeDemo(comercial.GravaDocumento(nota, documento), "a commercial invoice");
    }
    // Writes the title once, after the flag and the reference are both set. Its complement is read
    // back and passed along with it, as an empty string when there is none.
    ExigeDemo(dados.GravaTitulo(*titulo, dados.LeComplemento(chave.mesAno, chave.numero).value_or(std::string())),
              "a title with commissions");
  }
  ExigeDemo(transacao.Commit(), "the commissions");
}
