/*
 * Writes, through one Fixture, a received cheque for each path of CAMINHOS and then the titles
 * settled in three parts. The generator draws its values from one random stream and takes cheque
 * sequences and settlement numbers from its own counters, while title numbers come from the
 * caller's NumeracaoTitulosDemo. Dates are counted from HojeDemo(), so the rows move with that
 * day. GeraPreviaDemo ends with Conclui and turns a refusal into an exception. TitulosEmPartesDemo
 * later finds the titles again by the range of their settlement numbers.
 */
#include "servers/demo/GeradorDemoPrevia.h"

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/Consulta.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr std::uint64_t SEMENTE_PREVIA = 0x9E71A2026ULL;
constexpr LONGLONG CENTAVO = 100;  // CY units
// Above the cheques and settlements the rest of the demo numbers.
constexpr DWORD PRIMEIRA_SEQUENCIA = 900001;
// Also the lower bound by which TitulosEmPartesDemo recognises these settlements, so no other
// settlement of the company may be numbered from here on.
constexpr LONG PRIMEIRA_BAIXA = 900001;
constexpr std::array<WORD, 3> CONTAS_BANCARIAS = {11, 12, 13};
constexpr std::array<WORD, 5> BANCOS = {1, 33, 104, 237, 341};
constexpr WORD MATRIZ = 1;

// The situations a cheque goes through to reach the last one.
struct CaminhoCheque {
  // The steps after the initial situation 1, which Cheque sets itself; an empty list leaves the
  // cheque there.
  std::vector<BYTE> situacoes;
  const char* observacao;
};
const std::array<CaminhoCheque, 11> CAMINHOS = {{
    {{}, "Aguardando depósito"},
    {{2}, "Bloqueado pelo banco"},
    {{3}, "Depositado"},
    {{3, 4}, "Reapresentado"},
    {{5}, "Sustado pelo emitente"},
    {{3, 6}, "Sem fundos"},
    {{6, 7}, "Enviado ao cartório"},
    {{6, 8}, "Trocado por outro cheque"},
    {{6, 9}, "Pago em dinheiro"},
    {{10}, "Repassado a fornecedor"},
    {{3, 11}, ""},
}};

class GeradorPrevia {
public:
  GeradorPrevia(Fixture& fixture, NumeracaoTitulosDemo& numeracao, const CalendarioDemo& calendario)
      : fixture_(fixture), numeracao_(numeracao), calendario_(calendario)
  {
  }

  void Gera()
  {
    // Eleven cheques on consecutive days, from 40 to 30 days ago; two steps of at most five days
    // each then end 20 days ago at the latest.
    WORD dia = static_cast<WORD>(HojeDemo() - 40);
    for (const CaminhoCheque& caminho : CAMINHOS) Cheque(caminho, dia++);
    for (int i = 0; i < TITULOS_EM_PARTES_DEMO; ++i)
      TituloEmPartes(i % 2 == 0 ? 'P' : 'R', DiaUtil(static_cast<WORD>(HojeDemo() - 35 + 2 * i)));
  }

private:
  // The day itself or the next working day, today at the latest.
  WORD DiaUtil(WORD data) const { return std::min(calendario_.ProximoDiaUtil(MATRIZ, data), HojeDemo()); }
  // Whole currency units: a drawn 80 becomes 80 * 100 * 100 = 800000 CY units, or 80.00.
  LONGLONG Valor(LONGLONG minimo, LONGLONG maximo) { return Entre(minimo, maximo) * CENTAVO * 100; }
  LONGLONG Entre(LONGLONG minimo, LONGLONG maximo) { return std::uniform_int_distribution<LONGLONG>(minimo, maximo)(sorteio_); }
  template <class Lista>
  auto Um(const Lista& lista)
  {
    // Entre includes both bounds, hence the - 1; the list must not be empty.
    return lista[static_cast<std::size_t>(Entre(0, static_cast<LONGLONG>(lista.size()) - 1))];
  }

  void Cheque(const CaminhoCheque& caminho, WORD emissao)
  {
    const LONG cliente = CodigoClienteDemo(Entre(0, 40));
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = Valor(80, 4500);
    cheque.sequencia = sequencia_++;
    cheque.banco = Um(BANCOS);
    cheque.emissao = emissao;
    cheque.vencimento = static_cast<WORD>(emissao + Entre(0, 30));
    cheque.situacao = 1;
    cheque.cliente = cliente;
    // Only a path ending in situation 10 names a supplier; empty() is tested first because back()
    // needs an element.
    const bool repassado = !caminho.situacoes.empty() && caminho.situacoes.back() == 10;
    if (repassado) cheque.fornecedor = CodigoFornecedorDemo(Entre(0, 20));
    PoeTexto(cheque.correntista, NomePessoaDemo(cliente));
    PoeTexto(cheque.cpfCnpj, DocumentoPessoaDemo(cliente));
    cheque.tipoPessoa = PessoaFisicaDemo(cliente) ? 0 : 1;
    PoeTexto(cheque.numeroCheque, std::to_string(Entre(100000, 999999)));
    PoeTexto(cheque.conta, std::to_string(Entre(10000, 99999)));
    PoeTexto(cheque.digitoConta, std::to_string(Entre(0, 9)));
    if (*caminho.observacao != '\0') cheque.observacoes.Guarda(NovoBstr(caminho.observacao));
    const LONG numero = fixture_.ChequeTerceiro(cheque);
    // The note's string is needed only until the row is written and is released by hand here.
    cheque.observacoes.Libera();
    WORD data = emissao;
    for (const BYTE situacao : caminho.situacoes) {
      data = std::min<WORD>(static_cast<WORD>(data + Entre(1, 5)), HojeDemo());
      fixture_.SituacaoCheque(numero, data, situacao);
    }
  }

  // A title of three parts; a payable's last part is scheduled after today.
  void TituloEmPartes(char tipo, WORD emissao)
  {
    const LONG pessoa = tipo == 'R' ? CodigoClienteDemo(Entre(0, 40)) : CodigoFornecedorDemo(Entre(0, 20));
    const LONGLONG valor = Valor(1500, 9000);
    tagREG_RECPAGPS titulo = NovoTitulo(numeracao_.Proximo(emissao), tipo, emissao, valor);
    titulo.vencimento = static_cast<WORD>(emissao + 30);
    titulo.clienteFornecedor = pessoa;
    titulo.filial = MATRIZ;
    titulo.previsao = 'N';
    PoeTexto(titulo.numeroTitulo, (tipo == 'R' ? "NF " : "DUP ") + std::to_string(titulo.numero) + "/1");
    // Half and a quarter, cut to whole cents; the third entry is a placeholder, since the last
    // part is whatever remains. For 1501.00 the parts are 750.50, 375.25 and 375.25, so they add
    // up to the title exactly.
    const LONGLONG partes[3] = {valor / 2 / CENTAVO * CENTAVO, valor / 4 / CENTAVO * CENTAVO, 0};
    const LONGLONG ultima = valor - partes[0] - partes[1];
    // The title is stored as settled in full by three settlements, so the loop below must write
    // exactly three that add up to valor.
    titulo.valorBaixado.int64 = valor;
    titulo.quantidadeBaixas = 3;
    fixture_.Titulo(titulo);
    WORD data = DiaUtil(static_cast<WORD>(emissao + 5));
    for (int parte = 0; parte < 3; ++parte) {
      const bool agendada = tipo == 'P' && parte == 2;
      tagREG_BAIXAPS baixa{};
      baixa.numeroBaixa = numeroBaixa_++;
      baixa.clienteFornecedor = pessoa;
      // The scheduled date does not go through DiaUtil, which would pull it back to today.
      baixa.dataBaixa = agendada ? calendario_.ProximoDiaUtil(MATRIZ, static_cast<WORD>(HojeDemo() + 7)) : data;
      baixa.disponibilidade = baixa.dataBaixa;
      baixa.valorPrincipal.int64 = parte == 2 ? ultima : partes[parte];
      baixa.filial = MATRIZ;
      baixa.banco = Um(CONTAS_BANCARIAS);
      baixa.agendada = agendada ? 'S' : 'N';
      PoeTexto(baixa.numero, TextoDoCampo(titulo.numeroTitulo));
      fixture_.Baixa(titulo, baixa);
      data = DiaUtil(static_cast<WORD>(data + Entre(3, 9)));
    }
  }

  Fixture& fixture_;
  NumeracaoTitulosDemo& numeracao_;
  const CalendarioDemo& calendario_;
  // One stream for all draws: adding, removing or reordering a draw changes the values drawn after
  // it.
  std::mt19937_64 sorteio_{SEMENTE_PREVIA};
  DWORD sequencia_ = PRIMEIRA_SEQUENCIA;
  LONG numeroBaixa_ = PRIMEIRA_BAIXA;
};

}  // namespace

void GeraPreviaDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho,
                    NumeracaoTitulosDemo& numeracao, const CalendarioDemo& calendario)
{
  if (tamanho != TamanhoDemo::Demo) return;
  Fixture fixture(caminho, std::string(empresa));
  GeradorPrevia(fixture, numeracao, calendario).Gera();
  if (!fixture.Conclui()) throw std::runtime_error("demo: the store refused the preview's cheques and titles");
}

std::vector<REG_PONTEIRO_PS> TitulosEmPartesDemo(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho, ModoArmazem::Leitura);
  if (!armazem.Aberto()) throw std::runtime_error("demo: the store cannot be opened");
  // The three settlements of a title are grouped into one key, and the lowest settlement number
  // restores the order of writing.
  Consulta consulta(armazem.Db(),
                    "SELECT mesano, numero FROM baixa WHERE empresa = ? AND numero_baixa >= ?"
                    " GROUP BY mesano, numero ORDER BY MIN(numero_baixa)",
                    std::string(empresa), PRIMEIRA_BAIXA);
  std::vector<REG_PONTEIRO_PS> chaves;
  while (consulta.Proxima())
    chaves.push_back(REG_PONTEIRO_PS{static_cast<WORD>(consulta.Inteiro(0)), static_cast<LONG>(consulta.Inteiro(1))});
  return chaves;
}
