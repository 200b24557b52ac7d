/*
 * Reads receipts in blocks of rising numbers and answers single ones from them. LidosEmOrdem is
 * handed two functions for this: one that reads a block from a given number on, and one that reads
 * a single receipt. Full receipts and records without texts go through separate holders, so asking
 * for one kind does not fill the other. Full receipts are held as stored bytes and decoded at each
 * answer.
 */
#include "servers/tesouraria/RecibosEmOrdem.h"

#include <limits>
#include <map>
#include <utility>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The receipts from number `desde` on, at most `limite`, each made by
// `faz` from the row (numero, imagem, textos).
template <class Valor, class Faz>
typename LidosEmOrdem<LONG, Valor>::Bloco BlocoDeRecibos(const SessaoServidor& sessao, LONG desde, std::size_t limite,
                                                         Faz faz)
{
  typename LidosEmOrdem<LONG, Valor>::Bloco bloco;
  Consulta recibos(sessao.Db(),
                   "SELECT numero, imagem, textos FROM recibo WHERE empresa = ?1 AND numero >= ?2"
                   " ORDER BY numero LIMIT ?3",
                   sessao.Empresa(), desde, static_cast<LONG>(limite));
  while (recibos.Proxima())
    bloco.valores.emplace_back(static_cast<LONG>(recibos.Inteiro(0)), faz(recibos));
  // A block filled to the limit vouches only for numbers up to its last; a shorter one shows that
  // no receipt follows. With a limit of 3, rows 5, 7 and 9 give an end of 9, while rows 5 and 7
  // alone give the largest LONG.
  bloco.fim = bloco.valores.size() == limite ? bloco.valores.back().first : std::numeric_limits<LONG>::max();
  return bloco;
}

}  // namespace

RecibosEmOrdem::Lidos::Bloco RecibosEmOrdem::LeBloco(const SessaoServidor& sessao, LONG desde, std::size_t limite)
{
  Lidos::Bloco bloco = BlocoDeRecibos<ReciboLido>(sessao, desde, limite, [](const Consulta& recibo) {
    return std::make_shared<Guardado>(Guardado{recibo.Blob(1), recibo.Blob(2), {}});
  });
  if (bloco.valores.empty())
    return bloco;
  // The items of the receipts read, by one walk of their numbers.
  Consulta itens(sessao.Db(),
                 "SELECT numero, imagem FROM recibo_item WHERE empresa = ?1 AND numero BETWEEN ?2 AND ?3"
                 " ORDER BY numero, ordem",
                 sessao.Empresa(), bloco.valores.front().first, bloco.valores.back().first);
  auto recibo = bloco.valores.begin();
  while (itens.Proxima()) {
    const LONG numero = static_cast<LONG>(itens.Inteiro(0));
    // Both lists rise by number, so the receipt iterator only moves forward. It stays put after a
    // match, since the next item may belong to the same receipt; an item whose number has no
    // receipt in the block is passed over.
    while (recibo != bloco.valores.end() && recibo->first < numero)
      ++recibo;
    if (recibo != bloco.valores.end() && recibo->first == numero)
      recibo->second->itens.push_back(RegistroSemTextos<REG_ITEM_RECIBO>(itens.Vista(1)));
  }
  return bloco;
}

std::optional<ReciboGuardado> RecibosEmOrdem::Le(const SessaoServidor& sessao, LONG numero)
{
  std::optional<ReciboGuardado> sozinho;
  std::optional<ReciboLido> lido = lidos_.Le(
      sessao, numero, [&](LONG desde, std::size_t limite) { return LeBloco(sessao, desde, limite); },
      [&](LONG chave) -> std::optional<ReciboLido> {
        // This path yields the finished receipt with its texts, not the stored form a block holds,
        // so it goes out through sozinho. The nullopt returned here therefore does not mean that
        // the receipt is missing.
        sozinho = ArmazemTesouraria(sessao.Db(), sessao.Empresa()).LeRecibo(chave);
        return std::nullopt;
      });
  if (sozinho || !lido)
    return sozinho;
  const Guardado& guardado = **lido;
  return ReciboGuardado{RegistroDe<tagREG_RECIBOPS>(guardado.imagem, guardado.textos), guardado.itens};
}

RecibosEmOrdem::LidosSemTextos::Bloco RecibosEmOrdem::LeBlocoSemTextos(const SessaoServidor& sessao, LONG desde,
                                                                       std::size_t limite)
{
  return BlocoDeRecibos<tagREG_RECIBOPS>(sessao, desde, limite, [](const Consulta& recibo) {
    return RegistroSemTextos<tagREG_RECIBOPS>(recibo.Vista(1));
  });
}

std::optional<tagREG_RECIBOPS> RecibosEmOrdem::LeSemTextos(const SessaoServidor& sessao, LONG numero)
{
  return semTextos_.Le(
      sessao, numero, [&](LONG desde, std::size_t limite) { return LeBlocoSemTextos(sessao, desde, limite); },
      [&](LONG chave) -> std::optional<tagREG_RECIBOPS> {
        Consulta recibo(sessao.Db(), "SELECT imagem FROM recibo WHERE empresa = ? AND numero = ?", sessao.Empresa(),
                        chave);
        if (!recibo.Proxima())
          return std::nullopt;
        return RegistroSemTextos<tagREG_RECIBOPS>(recibo.Vista(0));
      });
}
