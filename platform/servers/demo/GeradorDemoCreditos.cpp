/*
 * Draws up to six customers with settled receivables and files two credits for each: one partly
 * used on a settlement and a later one left untouched. Creditos only reads the store and returns
 * the new credits as values; the store is closed before the fixture writes them. Keys continue
 * from the highest one stored, and customers are handled in ascending order so that the keys
 * follow them.
 */
#include "servers/demo/GeradorDemoCreditos.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "servers/demo/BaixasClientesDemo.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/TabelasOperacoes.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"

namespace {

constexpr std::uint64_t SEMENTE_CREDITOS = 0xC4ED1705ULL;
constexpr LONGLONG REAL = 10000;  // in CY units
constexpr std::size_t CLIENTES_COM_CREDITO = 6;
// The settlements a credit may be used on: between these days before today.
constexpr WORD DIAS_ANTES_MAIS_ANTIGA = 240;
constexpr WORD DIAS_ANTES_MAIS_RECENTE = 20;
constexpr int BITS_MES_ANO = 12;

// Keeps a reference to the store, which must therefore outlive the object. The random stream is a
// member, so each call of Sorteia continues where the last one stopped.
class Creditos {
 public:
  Creditos(const Armazem& armazem, std::string empresa) : armazem_(armazem), empresa_(std::move(empresa)) {}

  // The credits to file, each with its customer and its use (none when
  // still untouched).
  struct CreditoNovo {
    LONG cliente;
    REG_CREDITO_PS credito;
    std::optional<REG_USO_CREDITO> uso;
  };

  std::vector<CreditoNovo> Sorteia()
  {
    const std::map<LONG, std::vector<BaixaDoCliente>> baixas =
        BaixasClientesDemo(armazem_, empresa_, DIAS_ANTES_MAIS_ANTIGA, DIAS_ANTES_MAIS_RECENTE);
    std::vector<LONG> clientes;
    for (const auto& [cliente, lista] : baixas)
      clientes.push_back(cliente);
    std::shuffle(clientes.begin(), clientes.end(), sorteio_);
    // Shuffled first, then cut, so the customers kept are a random choice; with fewer than six,
    // all are kept.
    clientes.resize(std::min(clientes.size(), CLIENTES_COM_CREDITO));
    std::sort(clientes.begin(), clientes.end());
    std::vector<CreditoNovo> novos;
    // Read once and then counted up in memory, since none of the new credits is in the store yet.
    LONG chave = UltimaChave();
    for (const LONG cliente : clientes) {
      const std::vector<BaixaDoCliente>& lista = baixas.at(cliente);
      const BaixaDoCliente& baixa = lista[static_cast<std::size_t>(Entre(0, static_cast<LONGLONG>(lista.size()) - 1))];
      // Returned before the settlement, part of it used there.
      CreditoNovo usado{cliente, Credito(++chave, static_cast<WORD>(baixa.data - Entre(5, 30)), Entre(200, 3000) * REAL),
                        REG_USO_CREDITO{}};
      // The use is 30 % to 70 % of the credit but never more than the settlement, cut to the cent,
      // so at least 30 % stays open. A credit of 1,000 at 45 % on a settlement of 300 is used for
      // 300 and keeps 700.
      usado.uso->valorUsado.int64 = std::min(baixa.valor, usado.credito.valor.int64 * Entre(30, 70) / 100) / 100 * 100;
      usado.uso->numeroBaixa = baixa.numeroBaixa;
      usado.uso->mesAno = baixa.mesAno;
      novos.push_back(usado);
      // Returned afterwards, still open.
      const WORD depois = std::min<WORD>(static_cast<WORD>(baixa.data + Entre(3, 15)), HojeDemo());
      novos.push_back({cliente, Credito(++chave, depois, Entre(100, 1500) * REAL), std::nullopt});
    }
    return novos;
  }

 private:
  // Both ends are included: 5 to 30 takes the remainder by 26 and adds 5. The maximum must not be
  // below the minimum, as one less already makes the divisor zero.
  LONGLONG Entre(LONGLONG minimo, LONGLONG maximo)
  {
    return minimo + static_cast<LONGLONG>(sorteio_() % static_cast<std::uint64_t>(maximo - minimo + 1));
  }

  static REG_CREDITO_PS Credito(LONG chave, WORD data, LONGLONG valor)
  {
    REG_CREDITO_PS credito{};
    credito.chave = chave;
    // The key goes above the low 12 bits, which hold the month/year of the credit's date; key 3
    // gives 3 * 4096 plus the month/year.
    credito.codigoMensal = static_cast<LONG>((static_cast<DWORD>(chave) << BITS_MES_ANO) | MesAnoDaData(data));
    const std::string documento = "DEV " + std::to_string(chave);
    // Copies at most one byte less than the field, and the zeroed record supplies the terminator.
    std::memcpy(credito.documento, documento.data(), std::min(documento.size(), sizeof credito.documento - 1));
    credito.data = data;
    credito.valor.int64 = valor;
    return credito;
  }

  // Gives 0 when the tables do not exist yet or the company has no credit, so the first key
  // becomes 1.
  LONG UltimaChave() const
  {
    if (!TemTabelasOperacoes(armazem_.Db()))
      return 0;
    Consulta consulta(armazem_.Db(), "SELECT COALESCE(MAX(chave), 0) FROM credito WHERE empresa = ?", empresa_);
    return consulta.Proxima() ? static_cast<LONG>(consulta.Inteiro(0)) : 0;
  }

  const Armazem& armazem_;
  const std::string empresa_;
  std::mt19937_64 sorteio_{SEMENTE_CREDITOS};
};

}  // namespace

void GeraCreditosDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho)
{
  if (tamanho == TamanhoDemo::Tiny)
    return;
  const std::vector<Creditos::CreditoNovo> novos = [&] {
    const Armazem armazem(caminho);
    return Creditos(armazem, std::string(empresa)).Sorteia();
  }();
  FixtureOperacoes fixture(caminho, std::string(empresa));
  // The credit is filed before its use, which names it by key.
  for (const Creditos::CreditoNovo& novo : novos) {
    fixture.Credito(novo.cliente, novo.credito);
    if (novo.uso)
      fixture.UsoCredito(novo.credito.chave, *novo.uso);
  }
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the customers' credits");
}
