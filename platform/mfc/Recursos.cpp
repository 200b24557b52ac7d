/*
 * Keeps one process-wide chain of resource tables and finds dialogs, menus, bitmaps and texts in
 * it by id. RecursosDoModulo objects add and remove tables; the look-ups walk them in the order
 * given by OrdemDeBusca, and the first match wins. Each public access to the chain takes its
 * mutex. Most results point into the tables themselves, so a table must outlive what was found in
 * it.
 */
#include "mfc/Recursos.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace {

struct Cadeia {
  std::mutex trava;
  std::vector<const TabelaRecursos*> tabelas;  // newest last
  const TabelaRecursos* atual = nullptr;       // the resource handle
};

// The tables in search order: the resource handle's first, then the newest.
std::vector<const TabelaRecursos*> OrdemDeBusca(const Cadeia& c)
{
  // The caller must already hold the lock. With tables A, B, C and A as the handle, the order is
  // A, C, B. A handle whose table has left the chain is only compared, not followed.
  std::vector<const TabelaRecursos*> ordem;
  if (c.atual != nullptr && std::find(c.tabelas.begin(), c.tabelas.end(), c.atual) != c.tabelas.end()) ordem.push_back(c.atual);
  for (auto it = c.tabelas.rbegin(); it != c.tabelas.rend(); ++it)
    if (*it != c.atual) ordem.push_back(*it);
  return ordem;
}

Cadeia& Modulos()
{
  // Built on first use, so a registration object at file scope in another source can join the
  // chain during start-up, and the chain is still there when that object is destroyed.
  static Cadeia cadeia;
  return cadeia;
}

// The pointer to member picks which list of the table to search, so one loop serves each kind of
// resource that has an `id`.
template <class T, class Lista>
const T* Procura(UINT id, Lista TabelaRecursos::*lista)
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  for (const TabelaRecursos* tabela : OrdemDeBusca(c))
    for (const T& item : tabela->*lista)
      if (item.id == id) return &item;
  return nullptr;
}

LONG Escala(LONG valor, LONG multiplicador, LONG divisor)
{
  const LONG produto = valor * multiplicador;
  // Integer division cuts towards zero, so half the divisor is added with the product's sign: 3 ×
  // 6 / 4 is (18 + 2) / 4 = 5, and -3 gives -5.
  return (produto + (produto >= 0 ? divisor / 2 : -divisor / 2)) / divisor;
}

}  // namespace

RecursosDoModulo::RecursosDoModulo(const TabelaRecursos& tabela) : m_tabela(&tabela)
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  c.tabelas.push_back(m_tabela);
}

RecursosDoModulo::~RecursosDoModulo()
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  const auto it = std::find(c.tabelas.rbegin(), c.tabelas.rend(), m_tabela);
  // A reverse iterator's base() is one element further on, so it is advanced first to make erase
  // hit the element found. Only the newest registration goes when a table was added twice.
  if (it != c.tabelas.rend()) c.tabelas.erase(std::next(it).base());
}

const ModeloDialogo* ProcuraDialogo(UINT id) { return Procura<ModeloDialogo>(id, &TabelaRecursos::dialogos); }
const char* ModuloDoDialogo(UINT id)
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  for (const TabelaRecursos* tabela : OrdemDeBusca(c))
    for (const ModeloDialogo& d : tabela->dialogos)
      if (d.id == id) return tabela->modulo;
  return "";
}

const char* ModuloMaisRecente()
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  return c.tabelas.empty() ? "" : c.tabelas.back()->modulo;
}

const ModeloMenu* ProcuraMenu(UINT id) { return Procura<ModeloMenu>(id, &TabelaRecursos::menus); }
const ModeloBitmap* ProcuraBitmap(UINT id) { return Procura<ModeloBitmap>(id, &TabelaRecursos::bitmaps); }

BOOL CarregaTexto(UINT id, CString& texto)
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  for (const TabelaRecursos* tabela : OrdemDeBusca(c))
    for (const auto& [numero, valor] : tabela->textos)
      if (numero == id) {
        texto = valor;
        return TRUE;
      }
  texto.Empty();
  return FALSE;
}

HINSTANCE AfxGetResourceHandle()
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  // A handle is simply the table's address, cast; ModuloDeRecursos makes them the same way.
  return reinterpret_cast<HINSTANCE>(const_cast<TabelaRecursos*>(c.atual));
}

void AfxSetResourceHandle(HINSTANCE modulo)
{
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  c.atual = reinterpret_cast<const TabelaRecursos*>(modulo);
}

HINSTANCE ModuloDeRecursos(const char* nome)
{
  if (nome == nullptr) return nullptr;
  // Keeps what follows the last backslash, on both sides of the comparison: "C:\App\Calvimo.dll"
  // matches "CALVIMO.DLL".
  const auto semPasta = [](const char* caminho) {
    const char* barra = std::strrchr(caminho, '\\');
    return barra != nullptr ? barra + 1 : caminho;
  };
  Cadeia& c = Modulos();
  const std::lock_guard trava(c.trava);
  for (const TabelaRecursos* tabela : c.tabelas)
    if (strcasecmp(semPasta(tabela->modulo), semPasta(nome)) == 0)
      return reinterpret_cast<HINSTANCE>(const_cast<TabelaRecursos*>(tabela));
  return nullptr;
}

CRect UnidadesParaPixels(short x, short y, short cx, short cy)
{
  const LONG esquerda = Escala(x, 6, 4);
  const LONG topo = Escala(y, 13, 8);
  // The size is scaled on its own, so equal controls stay equal wherever they stand: x = 1, cx = 1
  // gives left 2 and right 4, while scaling the right edge itself would give 3.
  return CRect(esquerda, topo, esquerda + Escala(cx, 6, 4), topo + Escala(cy, 13, 8));
}
