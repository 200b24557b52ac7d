#include "servers/tesouraria/ChequesLidos.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>

#include "servers/recpag/PosicoesFinanceirasEmParalelo.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

constexpr const char* TABELA = "cheque_terceiro";
// More ranges than readers, so that a thread that starts late takes fewer;
// none so small that its thread costs more than it reads.
constexpr std::size_t FAIXAS_POR_LEITOR = 2;
constexpr std::size_t LINHAS_POR_FAIXA = 1024;

constexpr const char* DA_EMPRESA =
    "SELECT ordem, imagem, textos FROM cheque_terceiro WHERE rowid BETWEEN ? AND ? AND +empresa = ?";
// The customer is kept only inside the record's image: compared there, so
// that the other customers' rows never leave the statement, and first, as
// nearly every row is another customer's.
constexpr const char* DO_CLIENTE =
    "SELECT ordem, imagem, textos FROM cheque_terceiro WHERE rowid BETWEEN ? AND ? AND substr(imagem, 149, 4) = ?"
    " AND +empresa = ?";
static_assert(offsetof(tagREG_CHEQUE_3PS, cliente) == 148 && sizeof(LONG) == 4);

// The customer's bytes in the image.
std::string BytesDoCliente(LONG cliente)
{
  std::string bytes(sizeof cliente, '\0');
  std::memcpy(bytes.data(), &cliente, sizeof cliente);
  return bytes;
}

// The first `quantos` of `de` in memory of their own.
template <class T>
std::unique_ptr<T[]> Copia(const T* de, std::size_t quantos)
{
  auto copia = std::make_unique_for_overwrite<T[]>(quantos);
  std::copy_n(de, quantos, copia.get());
  return copia;
}

// The table's rowids in ranges for `leitores` readers; none when it is empty.
std::vector<FaixaDeLinhas> Faixas(const SqliteDb& db, std::size_t leitores)
{
  std::vector<FaixaDeLinhas> toda = DivideTabela(db, TABELA, 1);
  if (leitores < 2 || toda.empty())
    return toda;
  const std::size_t partes = std::min(leitores * FAIXAS_POR_LEITOR, toda.front().Tamanho() / LINHAS_POR_FAIXA);
  return partes > 1 ? DivideTabela(db, TABELA, partes) : toda;
}

// The cheques of ranges of rowids, each range's from the place of its first
// rowid on (a range holds at most as many rows as rowids), so a reader
// allocates only for its range's texts and the memory of rowids with no
// row read is never touched; put one after another once all are read.
class ChequesDasFaixas {
 public:
  explicit ChequesDasFaixas(std::vector<FaixaDeLinhas> faixas)
      : faixas_(std::move(faixas)),
        inicios_(Inicios(faixas_)),
        quantos_(faixas_.size(), 0),
        textos_(faixas_.size()),
        registros_(std::make_unique_for_overwrite<tagREG_CHEQUE_3PS[]>(inicios_.back())),
        fimTextos_(std::make_unique_for_overwrite<std::size_t[]>(inicios_.back())),
        numeros_(std::make_unique_for_overwrite<std::int64_t[]>(inicios_.back()))
  {
  }

  const std::vector<FaixaDeLinhas>& Faixas() const { return faixas_; }

  // Reads range `i` on `db`, in the file's order; each range on one thread.
  void Le(const SqliteDb& db, const std::string& empresa, std::optional<LONG> cliente, std::size_t i)
  {
    const FaixaDeLinhas& faixa = faixas_[i];
    if (cliente) {
      Consulta consulta(db, DO_CLIENTE, faixa.primeira, faixa.ultima, BytesDoCliente(*cliente), empresa);
      Guarda(consulta, i);
    } else {
      Consulta consulta(db, DA_EMPRESA, faixa.primeira, faixa.ultima, empresa);
      Guarda(consulta, i);
    }
  }

  // The ranges' cheques one after another, in the key's order. Called once.
  ChequesLidos Junta()
  {
    std::size_t juntos = 0;
    std::string textos;
    for (std::size_t i = 0; i < faixas_.size(); ++i) {
      const std::size_t de = inicios_[i];
      const std::size_t quantos = quantos_[i];
      if (juntos != de && quantos > 0) {
        std::memmove(&registros_[juntos], &registros_[de], quantos * sizeof(tagREG_CHEQUE_3PS));
        std::memmove(&numeros_[juntos], &numeros_[de], quantos * sizeof(std::int64_t));
      }
      for (std::size_t k = 0; k < quantos; ++k)
        fimTextos_[juntos + k] = textos.size() + fimTextos_[de + k];
      textos.append(textos_[i]);
      std::string().swap(textos_[i]);
      juntos += quantos;
    }
    if (juntos < inicios_.back() / 2) {  // the rowids were mostly others': their memory goes back
      registros_ = Copia(registros_.get(), juntos);
      numeros_ = Copia(numeros_.get(), juntos);
      fimTextos_ = Copia(fimTextos_.get(), juntos);
    }
    const bool emOrdem = std::is_sorted(numeros_.get(), numeros_.get() + juntos);
    ChequesLidos lidos(std::move(registros_), std::move(numeros_), std::move(fimTextos_), juntos, std::move(textos));
    if (emOrdem)
      return lidos;
    std::vector<std::size_t> ordem(juntos);
    std::iota(ordem.begin(), ordem.end(), std::size_t{0});
    std::sort(ordem.begin(), ordem.end(),
              [&lidos](std::size_t a, std::size_t b) { return lidos.Numero(a) < lidos.Numero(b); });
    return lidos.NaOrdem(ordem);
  }

 private:
  // The rows of `consulta` (ordem, imagem, textos) as range `i`'s.
  void Guarda(Consulta& consulta, std::size_t i)
  {
    std::string& textos = textos_[i];
    std::size_t lugar = inicios_[i];
    while (consulta.Proxima()) {
      CopiaImagem(&registros_[lugar], sizeof(tagREG_CHEQUE_3PS), consulta.Vista(1));
      textos.append(consulta.Vista(2));
      fimTextos_[lugar] = textos.size();
      numeros_[lugar] = consulta.Inteiro(0);
      ++lugar;
    }
    quantos_[i] = lugar - inicios_[i];
  }

  static std::vector<std::size_t> Inicios(const std::vector<FaixaDeLinhas>& faixas)
  {
    std::vector<std::size_t> inicios{0};
    for (const FaixaDeLinhas& faixa : faixas)
      inicios.push_back(inicios.back() + faixa.Tamanho());
    return inicios;
  }

  const std::vector<FaixaDeLinhas> faixas_;
  const std::vector<std::size_t> inicios_;  // of each range, in rows, then their total
  std::vector<std::size_t> quantos_;        // rows read of each range
  std::vector<std::string> textos_;         // of each range's rows
  std::unique_ptr<tagREG_CHEQUE_3PS[]> registros_;
  std::unique_ptr<std::size_t[]> fimTextos_;  // where each row's texts end in its range's
  std::unique_ptr<std::int64_t[]> numeros_;   // of each row
};

}  // namespace

ChequesLidos::ChequesLidos(std::unique_ptr<tagREG_CHEQUE_3PS[]> registros, std::unique_ptr<std::int64_t[]> numeros,
                           std::unique_ptr<std::size_t[]> fimTextos, std::size_t quantos, std::string textos)
    : registros_(std::move(registros)),
      numeros_(std::move(numeros)),
      fimTextos_(std::move(fimTextos)),
      quantos_(quantos),
      textos_(std::move(textos))
{
}

ChequesLidos ChequesLidos::NaOrdem(const std::vector<std::size_t>& ordem) const
{
  auto registros = std::make_unique_for_overwrite<tagREG_CHEQUE_3PS[]>(ordem.size());
  auto numeros = std::make_unique_for_overwrite<std::int64_t[]>(ordem.size());
  auto fimTextos = std::make_unique_for_overwrite<std::size_t[]>(ordem.size());
  std::string textos;
  textos.reserve(textos_.size());
  for (std::size_t lugar = 0; lugar < ordem.size(); ++lugar) {
    registros[lugar] = registros_[ordem[lugar]];
    numeros[lugar] = numeros_[ordem[lugar]];
    textos.append(Textos(ordem[lugar]));
    fimTextos[lugar] = textos.size();
  }
  return ChequesLidos(std::move(registros), std::move(numeros), std::move(fimTextos), ordem.size(), std::move(textos));
}

std::string_view ChequesLidos::Textos(std::size_t lugar) const
{
  const std::size_t inicio = lugar == 0 ? 0 : fimTextos_[lugar - 1];
  return std::string_view(textos_).substr(inicio, fimTextos_[lugar] - inicio);
}

ChequesLidos LeChequesDaEmpresa(const SqliteDb& db, const std::string& empresa, std::optional<LONG> cliente,
                                std::size_t leitores)
{
  const SqliteTransaction leitura(db, SqliteTransaction::Tipo::Leitura);  // the ranges and the caller's rows one state
  ChequesDasFaixas cheques(Faixas(db, leitores));
  LeitoresEmParalelo paralelo(leitores);
  for (std::size_t i = 0; i < cheques.Faixas().size(); ++i)
    paralelo.Agenda([&cheques, &empresa, cliente, i](const SqliteDb& conexao) { cheques.Le(conexao, empresa, cliente, i); });
  paralelo.Executa(db);
  return cheques.Junta();
}
