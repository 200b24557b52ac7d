/*
 * Turns lookups of single keys into reads of whole blocks. After the first direct reads, Le looks
 * for a block that covers the key and calls Carrega when there is none. One version and one
 * company hold for all the blocks, so Esvazia drops them together when either changes.
 */
#include "servers/recpag/ContasLidasAdiante.h"

#include <algorithm>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Consulta.h"

// Both bounds are inclusive. A key that falls between two stored rows is covered too, which lets
// Le answer that it has no text without a query.
bool ContasLidasAdiante::Bloco::Cobre(LONG origemProcurada, Chave chave) const
{
  return origem == origemProcurada && (!inicio || chave >= *inicio) && (!fim || chave <= *fim);
}

void ContasLidasAdiante::Esvazia()
{
  retida_.Solta();
  versao_.reset();
  blocos_.clear();
}

const ContasLidasAdiante::Bloco& ContasLidasAdiante::Carrega(const SessaoServidor& sessao, LONG origem, Chave chave)
{
  Bloco bloco;
  bloco.origem = origem;
  const auto guarda = [&bloco](Consulta& linhas) {
    while (linhas.Proxima())
      bloco.textos.emplace_back(ChaveDaLinha(linhas), linhas.Blob(2));
  };
  // Descending order makes the LIMIT take the keys nearest below the one asked for; the reverse
  // then restores the rising order that lower_bound needs.
  Consulta antes(sessao.Db(),
                 "SELECT mesano, numero, texto FROM contas WHERE empresa = ?1 AND origem = ?2"
                 " AND (mesano, numero) < (?3, ?4) ORDER BY mesano DESC, numero DESC LIMIT ?5",
                 sessao.Empresa(), origem, chave.first, chave.second, static_cast<LONG>(ANTES));
  guarda(antes);
  std::reverse(bloco.textos.begin(), bloco.textos.end());
  // A full batch may have more rows before it, so the block vouches only from its first key. With
  // 10 rows instead of 64 the start of the kind was reached, and the bound stays open.
  bloco.inicio = bloco.textos.size() == ANTES ? std::optional<Chave>(bloco.textos.front().first) : std::nullopt;
  const std::size_t lidosAntes = bloco.textos.size();
  Consulta depois(sessao.Db(),
                  "SELECT mesano, numero, texto FROM contas WHERE empresa = ?1 AND origem = ?2"
                  " AND (mesano, numero) >= (?3, ?4) ORDER BY mesano, numero LIMIT ?5",
                  sessao.Empresa(), origem, chave.first, chave.second, static_cast<LONG>(DEPOIS));
  guarda(depois);
  // Only the second query's rows count here: with 64 before and 320 in all, 256 came from it, so
  // more may follow and the last key becomes the bound.
  if (bloco.textos.size() - lidosAntes == DEPOIS)
    bloco.fim = bloco.textos.back().first;
  // The reference returned points into the deque and holds until the blocks next change.
  blocos_.push_front(std::move(bloco));
  if (blocos_.size() > BLOCOS)
    blocos_.pop_back();
  return blocos_.front();
}

std::optional<std::string> ContasLidasAdiante::Le(const SessaoServidor& sessao, LONG origem, WORD mesAno, LONG numero)
{
  if (chamadas_ < AVULSAS) {
    ++chamadas_;
    return ArmazemRecPag(sessao.Db(), sessao.Empresa()).LeContas(origem, mesAno, numero);
  }
  const Chave chave{mesAno, numero};
  if (versao_ && (empresa_ != sessao.Empresa() || !retida_.Atual(sessao, versao_)))
    Esvazia();
  const auto coberta =
      std::find_if(blocos_.begin(), blocos_.end(), [&](const Bloco& b) { return b.Cobre(origem, chave); });
  const Bloco* bloco = coberta != blocos_.end() ? &*coberta : nullptr;
  if (bloco == nullptr) {
    if (!versao_) {
      // The version before the read: a commit during it is seen at the next check.
      versao_ = sessao.Versao();
      empresa_ = sessao.Empresa();
    }
    bloco = &Carrega(sessao, origem, chave);
    retida_.Retem();
  }
  const auto achado =
      std::lower_bound(bloco->textos.begin(), bloco->textos.end(), chave,
                       [](const auto& texto, const Chave& procurada) { return texto.first < procurada; });
  if (achado == bloco->textos.end() || achado->first != chave)
    return std::nullopt;
  return achado->second;
}
