// The users server: the user record, the branches enabled for a user and the
// answer of a permission query.
#include "servers/mestres/ServidorUsuario.h"

#include <gtest/gtest.h>

#include "servers/fixtures/FixtureMestres.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/MestresTeste.h"

namespace {

// Value-initialising the key zeroes it first, so whatever the module text does not cover starts as
// zero bytes.
REG_PERMISSAO_USUARIO Chave(WORD usuario, const char* modulo)
{
  REG_PERMISSAO_USUARIO chave{};
  chave.usuario = usuario;
  PoeTexto(chave.modulo, modulo);
  return chave;
}

class ServidorUsuarioTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    {
      // The fixture lives only inside this inner block, so it is already destroyed when the server
      // object is created below.
      FixtureMestres fixture(armazem_.Caminho(), "EMPRESA");
      REG_USUARIO ana = NovoUsuario("Ana Lacerda", "ana@empresa.com.br");
      ana.parametro1 = 'S';
      // 200 lies outside the signed 8-bit range: if it were read back as a signed byte it would be
      // -56 and fail the comparison in the first test.
      ana.parametro2 = 200;
      const WORD filiais[] = {1, 3, 999};
      fixture.Usuario(4, ana, NovasFiliaisAtivas(filiais));
      fixture.Permissao(4, "ZR", 0, 1);
      fixture.Permissao(4, "YH", 0, 7);
    }
    usuarios_ = CriaMestre<IQVPQ_Usuario>(CLSID_QVPQ_Usuario, IID_IQVPQ_Usuario);
    ASSERT_NE(usuarios_, nullptr);
  }
  void TearDown() override
  {
    // googletest runs TearDown even after a fatal failure in SetUp, so the pointer can still be
    // null here.
    if (usuarios_ != nullptr)
      usuarios_->Release();
  }

  // As a member, the store is destroyed only after TearDown has released the server.
  ArmazemTemporario armazem_;
  IQVPQ_Usuario* usuarios_ = nullptr;
};

TEST_F(ServidorUsuarioTest, UsuarioEFiliaisHabilitadas)
{
  REG_USUARIO usuario{};
  ASSERT_EQ(usuarios_->BuscaUsuario(4, &usuario), S_OK);
  EXPECT_EQ(TextoDoCampo(usuario.nome), "Ana Lacerda");
  EXPECT_EQ(TextoDoCampo(usuario.email), "ana@empresa.com.br");
  EXPECT_EQ(usuario.parametro1, 'S');
  EXPECT_EQ(usuario.parametro2, 200);

  // The block starts out marked, so the zeros expected for the other branches have to come from
  // the call.
  FILIAIS_ATIVAS filiais = Marcado<FILIAIS_ATIVAS>();
  ASSERT_EQ(usuarios_->BuscaFiliaisAtivas(4, &filiais), S_OK);
  for (int filial = 0; filial < QUANTIDADE_FILIAIS_ATIVAS; ++filial)
    EXPECT_EQ(filiais.ativa[filial], filial == 1 || filial == 3 || filial == 999 ? 1 : 0) << filial;
  EXPECT_EQ(usuarios_->BuscaFiliaisAtivas(4, nullptr), E_POINTER);
}

TEST_F(ServidorUsuarioTest, PermissaoPorUsuarioModuloEItem)
{
  struct Caso {
    const char* nome;
    WORD usuario;
    const char* modulo;
    LONG item;
    HRESULT resultado;
    LONG resposta;
  };
  // The two S_FALSE rows each change one part of the ZR key, the item or the user, so each part
  // must take part in the match.
  const Caso casos[] = {
      {"ZR", 4, "ZR", 0, S_OK, 1},
      {"outro módulo", 4, "YH", 0, S_OK, 7},
      {"outro item", 4, "ZR", 1, S_FALSE, 0},
      {"outro usuário", 5, "ZR", 0, S_FALSE, 0},
  };
  for (const Caso& caso : casos) {
    // No row expects -9, so the S_FALSE rows show that a miss still writes 0 to the answer.
    LONG resposta = -9;
    EXPECT_EQ(usuarios_->VerificaPermissao(Chave(caso.usuario, caso.modulo), caso.item, &resposta), caso.resultado)
        << caso.nome;
    EXPECT_EQ(resposta, caso.resposta) << caso.nome;
  }
  EXPECT_EQ(usuarios_->VerificaPermissao(Chave(4, "ZR"), 0, nullptr), E_POINTER);
}

// The module field is read up to its width when it holds no zero byte.
TEST_F(ServidorUsuarioTest, ModuloSemTerminadorLidoAteALargura)
{
  REG_PERMISSAO_USUARIO chave{};
  chave.usuario = 4;
  // This fills the whole field and leaves no terminator. No permission is stored under such a
  // module, so the query has to miss.
  std::memset(chave.modulo, 'Z', sizeof chave.modulo);
  LONG resposta = -9;
  EXPECT_EQ(usuarios_->VerificaPermissao(chave, 0, &resposta), S_FALSE);
  EXPECT_EQ(resposta, 0);
}

// The company field of the session record is read up to its width, never
// past it into the user and session.
TEST_F(ServidorUsuarioTest, EmpresaDoRegistroDeSessaoSemTerminador)
{
  REG_SESSAO_PS sessao{};
  std::memset(sessao.empresa, 'E', sizeof sessao.empresa);
  // Both bytes of the user are non-zero, so a read running past the company field would find no
  // terminator at the boundary.
  sessao.usuario = 0x4141;
  EXPECT_EQ(usuarios_->Inicializa(sessao), S_OK);
  REG_USUARIO usuario{};
  // User 4 exists only under EMPRESA, and the session now names a company made up of E characters.
  EXPECT_EQ(usuarios_->BuscaUsuario(4, &usuario), S_FALSE);  // another company
}

}  // namespace
