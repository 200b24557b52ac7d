/*
 * Exercises CZRPreferencias against the profile of the test application, comparing what
 * GetPreferencias returns with the raw bytes stored. The cases cover a first use, records of
 * earlier formats, a value of the wrong size and a write made only on request. Each test starts
 * from what it puts in the profile itself, then calls Inicializa before reading or setting. The
 * last one reads the treasury options through their free functions, without an object.
 */
#include "ui/treasury/CZRPreferencias.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mfc/CWinThread.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

constexpr const char* SECAO = "Preferencias";

class CZRPreferenciasTest : public AmbienteDialogo {
protected:
  static void Guarda(const void* bytes, UINT tamanho)
  {
    AfxGetApp()->WriteProfileBinary(SECAO, "Usuario", static_cast<const BYTE*>(bytes), tamanho);
  }

  // An absent value comes back as an empty vector, which is how the tests tell "nothing stored"
  // from a stored record.
  static std::vector<BYTE> Guardado()
  {
    BYTE* dados = nullptr;
    UINT tamanho = 0;
    if (!AfxGetApp()->GetProfileBinary(SECAO, "Usuario", &dados, &tamanho)) return {};
    std::vector<BYTE> bytes(dados, dados + tamanho);
    // GetProfileBinary hands over a new[] buffer that the caller owns, so it is copied first and
    // then released.
    delete[] dados;
    return bytes;
  }

  // Comparing whole images also covers the reserved bytes, which a field-by-field check would
  // miss.
  static std::vector<BYTE> Bytes(const REG_ZR_PREFERENCIAS& registro)
  {
    const auto* bytes = reinterpret_cast<const BYTE*>(&registro);
    return {bytes, bytes + sizeof registro};
  }

  CZRPreferencias preferencias_;
};

TEST_F(CZRPreferenciasTest, PrimeiroUsoGravaOsPadroesEALeituraSeguinteOsAceita)
{
  preferencias_.Inicializa("EMPRESA", 7, CZRPreferencias::TIPO_BAIXA_RECEBER);
  REG_ZR_PREFERENCIAS lido;
  // The 0x55 fill makes any byte that GetPreferencias leaves unwritten differ from the defaults.
  std::memset(&lido, 0x55, sizeof lido);
  // False reports that no record existed, although the defaults are delivered and stored all the
  // same.
  EXPECT_FALSE(preferencias_.GetPreferencias(lido));
  EXPECT_EQ(Bytes(lido), Bytes(PreferenciasPadrao()));
  EXPECT_EQ(Guardado(), Bytes(PreferenciasPadrao()));

  // A second object has no state from the first, so its true result can come only from the stored
  // record.
  CZRPreferencias outra;
  outra.Inicializa("EMPRESA", 7, CZRPreferencias::TIPO_BAIXA_RECEBER);
  EXPECT_TRUE(outra.GetPreferencias(lido));
  EXPECT_EQ(lido.cFormato, FORMATO_PREFERENCIAS);
  EXPECT_EQ(lido.cMostraNome, 'S');
  EXPECT_EQ(lido.cSentidoArvore, 'A');
}

// The treasury screen kept its options as integers before the record
// existed: a first use takes them over as they are.
TEST_F(CZRPreferenciasTest, PrimeiroUsoDaTesourariaTomaAsOpcoesInteiras)
{
  CWinApp& perfil = *AfxGetApp();
  perfil.WriteProfileInt(SECAO, "Verifica_Saldo", 1);
  perfil.WriteProfileInt(SECAO, "Retencoes_Adto", 0);
  perfil.WriteProfileInt(SECAO, "Confirma_Alteracao", 0);
  perfil.WriteProfileInt(SECAO, "Limpar_Campos", 1);
  preferencias_.Inicializa("EMPRESA", 7, CZRPreferencias::TIPO_TESOURARIA);
  REG_ZR_PREFERENCIAS lido;
  EXPECT_FALSE(preferencias_.GetPreferencias(lido));
  // The four options arrive as the numbers 0 and 1, not as the letters 'S' and 'N' that
  // PreferenciasPadrao uses; fields without an integer beside the record keep their defaults.
  EXPECT_EQ(lido.cVerificaSaldo, 1);
  EXPECT_EQ(lido.cRetencoesAdto, 0);
  EXPECT_EQ(lido.cConfirmaAlteracao, 0);
  EXPECT_EQ(lido.cLimpaCampos, 1);
  EXPECT_EQ(lido.cMostraNome, 'S');
}

// The first group of bytes is what is stored, the last two what must be read back; nome labels the
// case, while nome_ is the stored cMostraNome.
struct CasoAtualizacao {
  const char* nome;
  BYTE formato, dadosBaixa, codigo, classificacao, nome_;
  BYTE dadosBaixaLido, nomeLido;
};

// A record of an earlier format counts the field-keeping options from one
// less, and a tree showing nothing shows the name; the upgraded record is
// stored at once.
TEST_F(CZRPreferenciasTest, RegistroAntigoOuSemNadaVisivelEhAtualizadoEGravado)
{
  // Below format 2, option 0 stays 0 and the others move up by one: 1 to 2, 2 to 3, 3 to 4. In
  // format 2 they stay as they are. The name is switched on only when code, classification and
  // name are all off, whether they hold 'N' or zero bytes.
  const CasoAtualizacao casos[] = {
      {"Formato1Opcao0", 1, 0, 'S', 'N', 'N', 0, 'N'},
      {"Formato1Opcao1", 1, 1, 'S', 'N', 'N', 2, 'N'},
      {"Formato1Opcao2", 1, 2, 'N', 'S', 'N', 3, 'N'},
      {"Formato2Opcao2", 2, 2, 'N', 'N', 'S', 2, 'S'},
      {"NadaVisivel", 2, 4, 'N', 'N', 'N', 4, 'S'},
      {"NadaVisivelFormato0", 0, 3, 0, 0, 0, 4, 'S'},
  };
  for (const CasoAtualizacao& caso : casos) {
    SCOPED_TRACE(caso.nome);
    REG_ZR_PREFERENCIAS guardado = PreferenciasPadrao();
    guardado.cFormato = caso.formato;
    guardado.cDadosBaixa = caso.dadosBaixa;
    guardado.cMostraCodigo = caso.codigo;
    guardado.cMostraClassificacao = caso.classificacao;
    guardado.cMostraNome = caso.nome_;
    // Differs from the default 'N', so an upgrade that rebuilt the record from the defaults would
    // be noticed.
    guardado.cSemPastaComissao = 'S';
    Guarda(&guardado, sizeof guardado);
    CZRPreferencias preferencias;
    preferencias.Inicializa("EMPRESA", 7, CZRPreferencias::TIPO_BAIXA_PAGAR);
    REG_ZR_PREFERENCIAS lido;
    EXPECT_TRUE(preferencias.GetPreferencias(lido));
    EXPECT_EQ(lido.cDadosBaixa, caso.dadosBaixaLido);
    EXPECT_EQ(lido.cMostraNome, caso.nomeLido);
    EXPECT_EQ(lido.cFormato, FORMATO_PREFERENCIAS);
    EXPECT_EQ(lido.cSemPastaComissao, 'S');
    EXPECT_EQ(Guardado(), Bytes(lido)) << "stored as read";
  }
}

// A value of another size is no record of ours: it used to become a record
// of zeros (no confirmation of changes, tree ordered by code); it reads as
// the defaults, which take its place.
TEST_F(CZRPreferenciasTest, ValorDeOutroTamanhoLeOsPadroesEmVezDeZeros)
{
  // Ten plausible bytes, with the current format number at byte 6, so nothing but the size tells
  // them from a record.
  const BYTE curto[10] = {1, 1, 'D', 'S', 'S', 'S', 2, 1, 'S', 'S'};
  Guarda(curto, sizeof curto);
  preferencias_.Inicializa("EMPRESA", 7, CZRPreferencias::TIPO_LANCAMENTO_RECEBER);
  REG_ZR_PREFERENCIAS lido;
  // True here although the defaults are returned: the result tells that a value was present, not
  // that it was usable.
  EXPECT_TRUE(preferencias_.GetPreferencias(lido));
  EXPECT_EQ(Bytes(lido), Bytes(PreferenciasPadrao()));
  EXPECT_EQ(Guardado(), Bytes(PreferenciasPadrao()));
}

TEST_F(CZRPreferenciasTest, SetPreferenciasGravaNoFormatoAtualSoQuandoPedido)
{
  preferencias_.Inicializa("EMPRESA", 7, CZRPreferencias::TIPO_BAIXA_PAGAR);
  REG_ZR_PREFERENCIAS novo = PreferenciasPadrao();
  // Option 3 with format 0 must be stored as 3 in format 2: setting stamps the format without
  // shifting the option as reading an old record does.
  novo.cFormato = 0;
  novo.cDadosBaixa = 3;
  EXPECT_TRUE(preferencias_.SetPreferencias(novo, FALSE));
  EXPECT_TRUE(Guardado().empty()) << "not stored";
  EXPECT_TRUE(preferencias_.SetPreferencias(novo, TRUE));
  novo.cFormato = FORMATO_PREFERENCIAS;
  EXPECT_EQ(Guardado(), Bytes(novo));
}

TEST_F(CZRPreferenciasTest, LeitoresDasOpcoesDaTesourariaComSeusPadroes)
{
  // Nothing has been written yet, so these are the defaults for absent values; confirmation of
  // changes is the one that starts on.
  EXPECT_EQ(GetPreferenciaVerificaSaldo(), 0);
  EXPECT_EQ(GetPreferenciaRetencoesAdto(), 0);
  EXPECT_EQ(GetPreferenciaConfirmaAlteracao(), 1);
  AfxGetApp()->WriteProfileInt(SECAO, "Confirma_Alteracao", 0);
  AfxGetApp()->WriteProfileInt(SECAO, "Verifica_Saldo", 1);
  EXPECT_EQ(GetPreferenciaConfirmaAlteracao(), 0);
  EXPECT_EQ(GetPreferenciaVerificaSaldo(), 1);
}

}  // namespace
