// ContasLidasEmOrdem over a server double: the texts asked once each, in
// key order, whatever order and repeats the keys come in; a failed call
// ends the reading ahead and is answered again at its key without asking
// again; a key not read ahead is asked when wanted; every text freed.
#include "reportserver/treasury/ContasLidasEmOrdem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "com/ObjetoCom.h"
#include "data/tests/TesteSemVazamentos.h"
#include "mfc/CString.h"
#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/TesourariaSemServicos.h"

namespace {

using Chave = ContasLidasEmOrdem::Chave;
constexpr LONG ORIGEM = 1;

// Answers "month/number" for each key, S_FALSE with no text for the keys
// of `semTexto`, the result in `falhas` for those; keeps the keys asked.
class TesourariaDoTeste final : public ObjetoCom<TesourariaDoTeste, TesourariaSemServicos> {
 public:
  static const IID& IidInterface() { return IID_IQVZR_Tesouraria; }

  HRESULT BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto) override
  {
    const Chave chave{mesAno, numero};
    pedidas.push_back(chave);
    if (origem != ORIGEM)
      return E_INVALIDARG;
    if (const auto falha = falhas.find(chave); falha != falhas.end())
      return falha->second;
    if (semTexto.contains(chave))
      return S_FALSE;
    *texto = NovoBstr(std::to_string(mesAno) + "/" + std::to_string(numero));
    return S_OK;
  }

  std::vector<Chave> pedidas;
  std::map<Chave, HRESULT> falhas;
  std::set<Chave> semTexto;
};

class ContasLidasEmOrdemTest : public TesteSemVazamentos {
 protected:
  // The answer to the key as text: "S_OK 2147/9", "S_FALSE -" (no text), or
  // the failure in hex.
  std::string Busca(ContasLidasEmOrdem& contas, Chave chave)
  {
    BSTR texto = nullptr;
    const HRESULT hr = contas.Busca(m_servidor, chave.first, chave.second, texto);
    const std::string lido = texto != nullptr ? std::string(CString(texto).Texto()) : std::string("-");
    if (hr == S_OK)
      return "S_OK " + lido;
    if (hr == S_FALSE)
      return "S_FALSE " + lido;
    char falha[16];
    std::snprintf(falha, sizeof falha, "%08X", static_cast<unsigned>(hr));
    return falha;
  }

  TesourariaDoTeste m_servidor;  // never released: it lives on the stack
};

TEST_F(ContasLidasEmOrdemTest, CadaChaveUmaVezEmOrdem)
{
  m_servidor.semTexto = {{2147, 3}};
  ContasLidasEmOrdem contas(ORIGEM);
  contas.LeEmOrdem(m_servidor, {{2147, 9}, {2146, 50}, {2147, 3}, {2146, 50}, {2147, 9}});
  const std::vector<Chave> emOrdem = {{2146, 50}, {2147, 3}, {2147, 9}};
  EXPECT_EQ(m_servidor.pedidas, emOrdem);

  EXPECT_EQ(Busca(contas, {2147, 9}), "S_OK 2147/9");
  EXPECT_EQ(Busca(contas, {2146, 50}), "S_OK 2146/50");
  EXPECT_EQ(Busca(contas, {2147, 3}), "S_FALSE -");
  EXPECT_EQ(Busca(contas, {2147, 9}), "S_OK 2147/9");
  EXPECT_EQ(m_servidor.pedidas, emOrdem) << "answered from what was read ahead";
}

// A failure read ahead was once dropped and its key asked again at its
// turn: a server failing once let the report go on.
TEST_F(ContasLidasEmOrdemTest, FalhaEncerraALeituraEERespondidaNaSuaVez)
{
  m_servidor.falhas = {{{2147, 3}, E_ACCESSDENIED}};
  ContasLidasEmOrdem contas(ORIGEM);
  contas.LeEmOrdem(m_servidor, {{2147, 9}, {2147, 1}, {2147, 3}});
  EXPECT_EQ(m_servidor.pedidas, (std::vector<Chave>{{2147, 1}, {2147, 3}}));

  m_servidor.falhas.clear();
  EXPECT_EQ(Busca(contas, {2147, 3}), "80070005");
  EXPECT_EQ(Busca(contas, {2147, 9}), "S_OK 2147/9");  // not read ahead: asked now
  EXPECT_EQ(Busca(contas, {2147, 9}), "S_OK 2147/9");
  EXPECT_EQ(m_servidor.pedidas, (std::vector<Chave>{{2147, 1}, {2147, 3}, {2147, 9}}));
}

}  // namespace
