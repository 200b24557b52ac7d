/*
 * Tests of converting a VARIANT to VT_UI4 and of releasing what a VARIANT holds. Texto and Inteiro
 * build the sources, VariantChangeType converts them into another VARIANT or in place, and
 * VariantClear releases them. Counts of live BSTRs and arrays, taken before and after, show
 * whether a path kept or lost a resource.
 */
#include "com/Variant.h"

#include <functional>

#include <gtest/gtest.h>

#include "com/BstrPtr.h"

namespace {

// The VARIANT owns the new BSTR, so the caller has to clear it or convert it in place. A null
// argument gives VT_BSTR with a null bstrVal, the "texto nulo" case.
VARIANT Texto(const char16_t* texto)
{
  VARIANT valor;
  VariantInit(&valor);
  valor.vt = VT_BSTR;
  valor.bstrVal = SysAllocString(texto);
  return valor;
}

// The union member is chosen by the tag: a byte goes to bVal, the rest to lVal. VT_UI4 shares
// those 32 bits with lVal, so -1 is read back as 0xFFFFFFFF.
VARIANT Inteiro(VARTYPE tipo, LONG numero)
{
  VARIANT valor;
  VariantInit(&valor);
  valor.vt = tipo;
  if (tipo == VT_UI1)
    valor.bVal = static_cast<BYTE>(numero);
  else
    valor.lVal = numero;
  return valor;
}

TEST(VariantChangeType, ParaUI4)
{
  const LONG bstrsAntes = BstrsVivos();
  const struct {
    const char* nome;
    // A function instead of a ready VARIANT: the BSTR is allocated when its case runs and is
    // cleared in the same iteration.
    std::function<VARIANT()> origem;
    HRESULT resultado;
    ULONG valor;
  } casos[] = {
      {"vazio dá 0", [] { return Inteiro(VT_EMPTY, 0); }, S_OK, 0},
      {"byte", [] { return Inteiro(VT_UI1, 200); }, S_OK, 200},
      {"I4 positivo", [] { return Inteiro(VT_I4, 7); }, S_OK, 7},
      {"I4 negativo estoura", [] { return Inteiro(VT_I4, -1); }, DISP_E_OVERFLOW, 0},
      {"UI4 máximo", [] { return Inteiro(VT_UI4, -1); }, S_OK, 0xFFFFFFFFu},
      {"texto decimal", [] { return Texto(u"4294967295"); }, S_OK, 4294967295u},
      {"texto com brancos e sinal", [] { return Texto(u"  +120\t"); }, S_OK, 120},
      {"texto -0", [] { return Texto(u"-0"); }, S_OK, 0},
      {"texto negativo estoura", [] { return Texto(u"-3"); }, DISP_E_OVERFLOW, 0},
      {"texto acima de 32 bits estoura", [] { return Texto(u"4294967296"); }, DISP_E_OVERFLOW, 0},
      {"texto muito longo estoura", [] { return Texto(u"99999999999999999999999999"); }, DISP_E_OVERFLOW, 0},
      {"texto que não é número", [] { return Texto(u"12a"); }, DISP_E_TYPEMISMATCH, 0},
      {"texto vazio", [] { return Texto(u""); }, DISP_E_TYPEMISMATCH, 0},
      {"texto nulo", [] { return Texto(nullptr); }, DISP_E_TYPEMISMATCH, 0},
      {"só sinal", [] { return Texto(u"+"); }, DISP_E_TYPEMISMATCH, 0},
      {"tipo desconhecido", [] { return Inteiro(VARTYPE{5}, 0); }, DISP_E_BADVARTYPE, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    VARIANT origem = caso.origem();
    // The tag and the 77 differ from what a conversion to VT_UI4 would leave, so a failed call
    // that touched the destination shows up below.
    VARIANT destino = Inteiro(VT_I4, 77);
    EXPECT_EQ(VariantChangeType(&destino, &origem, 0, VT_UI4), caso.resultado);
    if (SUCCEEDED(caso.resultado)) {
      EXPECT_EQ(destino.vt, VT_UI4);
      EXPECT_EQ(destino.ulVal, caso.valor);
    } else {
      EXPECT_EQ(destino.vt, VT_I4);  // left as it was
      EXPECT_EQ(destino.lVal, 77);
    }
    // Tag 5 is refused by the clear as well; it holds no resource here, so the final count is not
    // affected.
    EXPECT_EQ(VariantClear(&origem), origem.vt == VARTYPE{5} ? DISP_E_BADVARTYPE : S_OK);
  }
  EXPECT_EQ(BstrsVivos(), bstrsAntes);
}

TEST(VariantChangeType, NoProprioLugarLiberaOTexto)
{
  const LONG antes = BstrsVivos();
  VARIANT valor = Texto(u"42");
  // Source and destination are the same VARIANT: the text has to be read before the number takes
  // its place in the union, and its BSTR must still be freed, as no one else holds the pointer
  // afterwards.
  ASSERT_EQ(VariantChangeType(&valor, &valor, 0, VT_UI4), S_OK);
  EXPECT_EQ(valor.vt, VT_UI4);
  EXPECT_EQ(valor.ulVal, 42u);
  EXPECT_EQ(BstrsVivos(), antes);
}

TEST(VariantChangeType, OutrosDestinosNaoSaoServidos)
{
  VARIANT origem = Inteiro(VT_I4, 1);
  VARIANT destino;
  VariantInit(&destino);
  EXPECT_EQ(VariantChangeType(&destino, &origem, 0, VT_BSTR), DISP_E_BADVARTYPE);
  EXPECT_EQ(destino.vt, VT_EMPTY);
}

TEST(VariantClear, LiberaTextoEArrayDeBytes)
{
  const LONG bstrs = BstrsVivos();
  const LONG arrays = SafeArraysVivos();
  VARIANT texto = Texto(u"conteúdo");
  VARIANT bytes;
  VariantInit(&bytes);
  bytes.vt = VT_ARRAY | VT_UI1;
  bytes.parray = SafeArrayCreateVector(VT_UI1, 0, 16);

  EXPECT_EQ(VariantClear(&texto), S_OK);
  EXPECT_EQ(texto.vt, VT_EMPTY);

  void* dados = nullptr;
  // Access locks the array, and the clear must then refuse and keep the VARIANT whole. The pointer
  // is still needed for the unaccess that follows, after which the same clear succeeds.
  ASSERT_EQ(SafeArrayAccessData(bytes.parray, &dados), S_OK);
  EXPECT_EQ(VariantClear(&bytes), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(bytes.vt, VT_ARRAY | VT_UI1);  // kept while locked
  EXPECT_EQ(SafeArrayUnaccessData(bytes.parray), S_OK);
  EXPECT_EQ(VariantClear(&bytes), S_OK);
  EXPECT_EQ(bytes.vt, VT_EMPTY);

  VARIANT array;
  VariantInit(&array);
  array.vt = VT_ARRAY | VT_UI1;
  array.parray = SafeArrayCreateVector(VT_UI1, 0, 1);
  VARIANT destino;
  VariantInit(&destino);
  // VT_UI4 is a served destination, so here it is the source that is refused, with a type mismatch
  // instead of the bad type error given for VT_BSTR.
  EXPECT_EQ(VariantChangeType(&destino, &array, 0, VT_UI4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantClear(&array), S_OK);

  EXPECT_EQ(BstrsVivos(), bstrs);
  EXPECT_EQ(SafeArraysVivos(), arrays);
}

}  // namespace
