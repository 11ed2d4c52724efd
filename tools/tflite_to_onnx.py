#!/usr/bin/env python3
"""Converts a TensorFlow Lite image model into an ONNX model that OpenCV 4.6's DNN
module can read.

OpenCV here reads ONNX but not TFLite, and the converters on PyPI are out of reach, so
the TFLite flatbuffer is read directly with the flatbuffers runtime (field slots as in
TensorFlow Lite's schema.fbs). Only the operators that small image-segmentation and
detection models use are handled; anything else stops the conversion with a message instead of writing
a model that would compute something different.

Layout: TFLite works in NHWC, ONNX (and OpenCV) in NCHW. The ONNX graph's input is
NCHW float32 and every activation stays NCHW; weights are transposed once here.
Weights stored as float16 (behind DEQUANTIZE operators) are widened to float32, and
sparse ones (behind DENSIFY operators) made dense.

The graph avoids the two forms OpenCV 4.6 misreads: there is no Clip at all (ReLU6 is
written as Relu(x) - Relu(x - 6)), and Resize gets empty roi and scales with a
constant sizes input.
"""
import argparse
import sys

import flatbuffers
import numpy as np
import onnx
from flatbuffers import number_types as N
from flatbuffers.table import Table
from onnx import TensorProto, helper, numpy_helper

# BuiltinOperator codes used below.
ADD, AVERAGE_POOL_2D, CONCATENATION, CONV_2D, DEPTHWISE_CONV_2D = 0, 1, 2, 3, 4
DEQUANTIZE, LOGISTIC, MAX_POOL_2D, MUL, RELU, RELU6, RESHAPE, RESIZE_BILINEAR = 6, 14, 17, 18, 19, 21, 22, 23
DEPTH_TO_SPACE, CUSTOM, PAD, HARD_SWISH, DENSIFY = 5, 32, 34, 117, 124
# TensorType codes.
FLOAT32, FLOAT16, INT32 = 0, 1, 2
# ActivationFunctionType codes.
ACT_NONE, ACT_RELU, ACT_RELU6 = 0, 1, 3


class ConversionError(Exception):
    pass


def slot(table, index):
    return table.Offset(4 + 2 * index)


def scalar(table, index, flags, default=0):
    o = slot(table, index)
    return table.Get(flags, o + table.Pos) if o else default


def string(table, index):
    o = slot(table, index)
    return table.String(o + table.Pos).decode("utf-8") if o else None


def subtable(table, index):
    o = slot(table, index)
    return Table(table.Bytes, table.Indirect(o + table.Pos)) if o else None


def tables(table, index):
    o = slot(table, index)
    if not o:
        return []
    start = table.Vector(o)
    return [Table(table.Bytes, table.Indirect(start + 4 * k)) for k in range(table.VectorLen(o))]


def ints(table, index):
    o = slot(table, index)
    return [int(v) for v in table.GetVectorAsNumpy(N.Int32Flags, o)] if o else []


def ubytes(table, index):
    o = slot(table, index)
    return bytes(table.GetVectorAsNumpy(N.Uint8Flags, o)) if o else b""


class TfliteModel:
    def __init__(self, data):
        if len(data) < 8 or data[4:8] != b"TFL3":
            raise ConversionError("not a TensorFlow Lite model (missing the TFL3 identifier)")
        root = Table(data, flatbuffers.encode.Get(N.UOffsetTFlags.packer_type, data, 0))
        self.opcodes = []
        for code in tables(root, 1):
            builtin = max(scalar(code, 0, N.Int8Flags), scalar(code, 3, N.Int32Flags))
            self.opcodes.append((builtin, string(code, 1)))
        self.buffers = [ubytes(b, 0) for b in tables(root, 4)]
        subgraphs = tables(root, 2)
        if len(subgraphs) != 1:
            raise ConversionError(f"expected one subgraph, found {len(subgraphs)}")
        graph = subgraphs[0]
        self.tensors = [
            dict(shape=ints(t, 0), type=scalar(t, 1, N.Int8Flags), buffer=scalar(t, 2, N.Uint32Flags),
                 name=string(t, 3) or f"tensor_{i}", sparsity=subtable(t, 6))
            for i, t in enumerate(tables(graph, 0))]
        self.inputs = ints(graph, 1)
        self.outputs = ints(graph, 2)
        self.operators = [
            dict(opcode=self.opcodes[scalar(op, 0, N.Uint32Flags)], inputs=ints(op, 1), outputs=ints(op, 2),
                 options=subtable(op, 4), custom=ubytes(op, 5))
            for op in tables(graph, 3)]

    def constant(self, index):
        t = self.tensors[index]
        raw = self.buffers[t["buffer"]] if t["buffer"] < len(self.buffers) else b""
        if not raw:
            return None
        dtype = {FLOAT32: "<f4", FLOAT16: "<f2", INT32: "<i4"}.get(t["type"])
        if dtype is None:
            raise ConversionError(f"tensor {t['name']} has unsupported type {t['type']}")
        values = np.frombuffer(raw, dtype=dtype)
        if t["sparsity"] is not None:
            return self.densified(values, t["shape"], t["sparsity"])
        return values.reshape(t["shape"])

    @staticmethod
    def densified(values, shape, sparsity):
        """A sparse constant (TFLite's SparsityParameters) as a dense array of `shape`.

        The stored values are the leaves of a walk over the traversed dimensions, dense
        ones taken whole and CSR ones through their segments and indices; block
        dimensions (after the first len(shape)) multiply into the dimension they block."""
        order = ints(sparsity, 0)
        block_map = ints(sparsity, 1)
        levels = []
        for meta in tables(sparsity, 2):
            kind = scalar(meta, 0, N.Int8Flags)
            if kind == 0:
                levels.append(("dense", scalar(meta, 1, N.Int32Flags), None, None))
                continue
            vectors = []
            for type_slot, value_slot in ((2, 3), (4, 5)):
                flags = {1: N.Int32Flags, 2: N.Uint16Flags, 3: N.Uint8Flags}.get(scalar(meta, type_slot, N.Uint8Flags))
                vector = subtable(meta, value_slot)
                if flags is None or vector is None:
                    raise ConversionError("a sparse dimension without its segments or indices")
                o = slot(vector, 0)
                vectors.append([int(v) for v in vector.GetVectorAsNumpy(flags, o)] if o else [])
            levels.append(("sparse", 0, vectors[0], vectors[1]))
        rank = len(shape)
        if len(order) != len(levels) or sorted(order) != list(range(len(levels))):
            raise ConversionError("sparse tensor with an unreadable traversal order")
        # Size of each expanded dimension: blocked dimensions hold whole blocks.
        block_size = {}
        for k, dim in enumerate(block_map):
            level = order.index(rank + k)
            if levels[level][0] != "dense":
                raise ConversionError("sparse block dimensions are not handled")
            block_size[dim] = levels[level][1]
        dense = np.zeros(shape, dtype=values.dtype)
        leaf = 0
        coords = [0] * len(levels)

        def walk(level, position):
            nonlocal leaf
            if level == len(levels):
                index = [0] * rank
                for lv, expanded in enumerate(order):
                    if expanded < rank:
                        index[expanded] += coords[lv] * block_size.get(expanded, 1)
                    else:
                        index[block_map[expanded - rank]] += coords[lv]
                dense[tuple(index)] = values[leaf]
                leaf += 1
                return
            kind, size, segments, indices = levels[level]
            if kind == "dense":
                for i in range(size):
                    coords[level] = i
                    walk(level + 1, position * size + i)
            else:
                for j in range(segments[position], segments[position + 1]):
                    coords[level] = indices[j]
                    walk(level + 1, j)

        walk(0, 0)
        if leaf != values.size:
            raise ConversionError(f"sparse tensor holds {values.size} values but its layout {leaf}")
        return dense


def same_padding(in_size, kernel, stride, dilation=1):
    out = -(-in_size // stride)
    effective = (kernel - 1) * dilation + 1
    total = max((out - 1) * stride + effective - in_size, 0)
    return total // 2, total - total // 2


class Converter:
    def __init__(self, model, input_name, output_names):
        self.m = model
        self.nodes = []
        self.initializers = []
        self.names = {}
        self.constants = {}
        self.counter = 0
        self.input_name = input_name
        self.output_names = output_names

    def fresh(self, base):
        self.counter += 1
        return f"{base}__{self.counter}"

    def const(self, array, base):
        name = self.fresh(base)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(array), name))
        return name

    def nchw_shape(self, index):
        s = self.m.tensors[index]["shape"]
        return [s[0], s[3], s[1], s[2]] if len(s) == 4 else s

    def value(self, index):
        """ONNX name for a TFLite tensor, materialising constants in NCHW order."""
        if index in self.names:
            return self.names[index]
        array = self.constants.get(index)
        if array is None:
            array = self.m.constant(index)
        if array is None:
            raise ConversionError(f"tensor {self.m.tensors[index]['name']} is used before it is computed")
        if array.ndim == 4:
            array = array.transpose(0, 3, 1, 2)
        name = self.const(array.astype(np.float32), self.m.tensors[index]["name"])
        self.names[index] = name
        return name

    def weight(self, index):
        array = self.constants.get(index)
        if array is None:
            array = self.m.constant(index)
        if array is None:
            raise ConversionError(f"weights {self.m.tensors[index]['name']} are not constant")
        return array.astype(np.float32)

    def node(self, op, inputs, base, **attrs):
        out = self.fresh(base)
        self.nodes.append(helper.make_node(op, inputs, [out], **attrs))
        return out

    def relu6(self, x, base):
        # Relu6 without Clip: OpenCV 4.6 reads Clip only in its pre-11 attribute form.
        shifted = self.node("Add", [x, self.const(np.array(-6.0, np.float32), "minus6")], base + "_shift")
        return self.node("Sub", [self.node("Relu", [x], base + "_relu"),
                                 self.node("Relu", [shifted], base + "_relu_shift")], base)

    def activation(self, x, code, base):
        if code == ACT_NONE:
            return x
        if code == ACT_RELU:
            return self.node("Relu", [x], base + "_relu")
        if code == ACT_RELU6:
            return self.relu6(x, base + "_relu6")
        raise ConversionError(f"fused activation {code} is not handled")

    def bind(self, index, name):
        self.names[index] = name

    def conv_pads(self, index_in, kernel_hw, strides, dilations, padding):
        if padding == 1:  # VALID
            return [0, 0, 0, 0]
        _, _, h, w = self.nchw_shape(index_in)
        top, bottom = same_padding(h, kernel_hw[0], strides[0], dilations[0])
        left, right = same_padding(w, kernel_hw[1], strides[1], dilations[1])
        return [top, left, bottom, right]

    def convert_conv(self, op, depthwise):
        o = op["options"]
        x, w_index = op["inputs"][0], op["inputs"][1]
        b_index = op["inputs"][2] if len(op["inputs"]) > 2 else -1
        padding = scalar(o, 0, N.Int8Flags)
        strides = [scalar(o, 2, N.Int32Flags, 1), scalar(o, 1, N.Int32Flags, 1)]
        act_slot, dil_w_slot, dil_h_slot = (4, 5, 6) if depthwise else (3, 4, 5)
        dilations = [scalar(o, dil_h_slot, N.Int32Flags, 1), scalar(o, dil_w_slot, N.Int32Flags, 1)]
        weights = self.weight(w_index)
        in_channels = self.nchw_shape(x)[1]
        if depthwise:
            # TFLite [1, kh, kw, C * multiplier] -> ONNX [C * multiplier, 1, kh, kw], one group per input channel.
            kernel = weights.transpose(3, 0, 1, 2)
            group = in_channels
        else:
            # TFLite [O, kh, kw, I] -> ONNX [O, I, kh, kw].
            kernel = weights.transpose(0, 3, 1, 2)
            group = 1
        inputs = [self.value(x), self.const(kernel, self.m.tensors[w_index]["name"])]
        if b_index >= 0:
            inputs.append(self.const(self.weight(b_index), self.m.tensors[b_index]["name"]))
        name = self.m.tensors[op["outputs"][0]]["name"]
        y = self.node("Conv", inputs, name, kernel_shape=list(kernel.shape[2:]), strides=strides,
                      dilations=dilations, group=group,
                      pads=self.conv_pads(x, kernel.shape[2:], strides, dilations, padding))
        self.bind(op["outputs"][0], self.activation(y, scalar(o, act_slot, N.Int8Flags), name))

    def convert_transpose_conv_bias(self, op):
        # MediaPipe's custom op: its options are a raw TfLiteTransposeConvParams
        # {int padding (1 SAME, 2 VALID); int stride_width; int stride_height}.
        params = np.frombuffer(op["custom"], dtype="<i4")
        if params.size < 3:
            raise ConversionError("Convolution2DTransposeBias without its parameters")
        padding, stride_w, stride_h = (int(v) for v in params[:3])
        x, w_index, b_index = op["inputs"][:3]
        weights = self.weight(w_index)  # [O, kh, kw, I]
        kernel = weights.transpose(3, 0, 1, 2)  # ONNX ConvTranspose: [I, O, kh, kw]
        kh, kw = kernel.shape[2:]
        _, _, in_h, in_w = self.nchw_shape(x)
        _, _, out_h, out_w = self.nchw_shape(op["outputs"][0])
        if padding == 2:
            pads = [0, 0, 0, 0]
        else:
            total_h = max((in_h - 1) * stride_h + kh - out_h, 0)
            total_w = max((in_w - 1) * stride_w + kw - out_w, 0)
            pads = [total_h // 2, total_w // 2, total_h - total_h // 2, total_w - total_w // 2]
        name = self.m.tensors[op["outputs"][0]]["name"]
        y = self.node("ConvTranspose",
                      [self.value(x), self.const(kernel, self.m.tensors[w_index]["name"]),
                       self.const(self.weight(b_index), self.m.tensors[b_index]["name"])],
                      name, kernel_shape=[int(kh), int(kw)], strides=[stride_h, stride_w], pads=pads)
        self.bind(op["outputs"][0], y)

    def convert_pool(self, op, onnx_op):
        o = op["options"]
        x = op["inputs"][0]
        padding = scalar(o, 0, N.Int8Flags)
        strides = [scalar(o, 2, N.Int32Flags, 1), scalar(o, 1, N.Int32Flags, 1)]
        kernel = [scalar(o, 4, N.Int32Flags, 1), scalar(o, 3, N.Int32Flags, 1)]
        _, _, h, w = self.nchw_shape(x)
        name = self.m.tensors[op["outputs"][0]]["name"]
        pads = self.conv_pads(x, kernel, strides, [1, 1], padding)
        if onnx_op == "AveragePool" and kernel == [h, w] and padding == 1:
            y = self.node("GlobalAveragePool", [self.value(x)], name)
        elif onnx_op == "AveragePool":
            y = self.node("AveragePool", [self.value(x)], name, kernel_shape=kernel, strides=strides,
                          pads=pads, count_include_pad=0)
        else:
            y = self.node("MaxPool", [self.value(x)], name, kernel_shape=kernel, strides=strides, pads=pads)
        self.bind(op["outputs"][0], self.activation(y, scalar(o, 5, N.Int8Flags), name))

    def convert_binary(self, op, onnx_op):
        a, b = op["inputs"][:2]
        name = self.m.tensors[op["outputs"][0]]["name"]
        y = self.node(onnx_op, [self.value(a), self.value(b)], name)
        code = scalar(op["options"], 0, N.Int8Flags) if op["options"] else ACT_NONE
        self.bind(op["outputs"][0], self.activation(y, code, name))

    def convert_resize(self, op):
        o = op["options"]
        align_corners = bool(scalar(o, 2, N.BoolFlags)) if o else False
        half_pixel = bool(scalar(o, 3, N.BoolFlags)) if o else False
        mode = "align_corners" if align_corners else ("half_pixel" if half_pixel else "asymmetric")
        sizes = np.array(self.nchw_shape(op["outputs"][0]), dtype=np.int64)
        name = self.m.tensors[op["outputs"][0]]["name"]
        y = self.node("Resize", [self.value(op["inputs"][0]), "", "", self.const(sizes, name + "_sizes")], name,
                      mode="linear", coordinate_transformation_mode=mode)
        self.bind(op["outputs"][0], y)

    def convert_pad(self, op):
        # Zero padding; TFLite's paddings are [[before, after]] per NHWC axis.
        paddings = self.m.constant(op["inputs"][1])
        if paddings is None:
            raise ConversionError("PAD with computed paddings is not handled")
        paddings = paddings.reshape(-1, 2)
        if len(paddings) == 4:
            paddings = paddings[[0, 3, 1, 2]]
        pads = np.concatenate([paddings[:, 0], paddings[:, 1]]).astype(np.int64)
        name = self.m.tensors[op["outputs"][0]]["name"]
        self.bind(op["outputs"][0], self.node("Pad", [self.value(op["inputs"][0]), self.const(pads, name + "_pads")],
                                              name, mode="constant"))

    def convert_reshape(self, op):
        # The TFLite shape is over NHWC order: go back to it before reshaping.
        x = op["inputs"][0]
        name = self.m.tensors[op["outputs"][0]]["name"]
        y = self.value(x)
        if len(self.m.tensors[x]["shape"]) == 4:
            y = self.node("Transpose", [y], name + "_nhwc", perm=[0, 2, 3, 1])
        shape = np.array(self.m.tensors[op["outputs"][0]]["shape"], dtype=np.int64)
        if len(shape) == 4:
            raise ConversionError("RESHAPE to four dimensions is not handled")
        self.bind(op["outputs"][0], self.node("Reshape", [y, self.const(shape, name + "_shape")], name))

    def convert_concatenation(self, op):
        o = op["options"]
        axis = scalar(o, 0, N.Int32Flags)
        rank = len(self.m.tensors[op["outputs"][0]]["shape"])
        axis %= rank
        if rank == 4:
            axis = [0, 2, 3, 1][axis]
        name = self.m.tensors[op["outputs"][0]]["name"]
        y = self.node("Concat", [self.value(i) for i in op["inputs"]], name, axis=axis)
        self.bind(op["outputs"][0], self.activation(y, scalar(o, 1, N.Int8Flags), name))

    def convert_hard_swish(self, op):
        x = self.value(op["inputs"][0])
        name = self.m.tensors[op["outputs"][0]]["name"]
        shifted = self.node("Add", [x, self.const(np.array(3.0, np.float32), "plus3")], name + "_plus3")
        gate = self.node("Mul", [self.relu6(shifted, name + "_gate"),
                                 self.const(np.array(1.0 / 6.0, np.float32), "sixth")], name + "_scaled")
        self.bind(op["outputs"][0], self.node("Mul", [x, gate], name))

    def convert(self):
        if len(self.m.inputs) != 1 or len(self.m.outputs) != len(self.output_names):
            raise ConversionError(f"expected one input and {len(self.output_names)} outputs, found "
                                  f"{len(self.m.inputs)} and {len(self.m.outputs)}")
        self.names[self.m.inputs[0]] = self.input_name
        for op in self.m.operators:
            code, custom = op["opcode"]
            out = op["outputs"][0]
            if code in (DEQUANTIZE, DENSIFY):
                # Constants only: sparse weights (DENSIFY) are made dense here once.
                array = self.constants.get(op["inputs"][0])
                if array is None:
                    array = self.m.constant(op["inputs"][0])
                if array is None:
                    raise ConversionError("DEQUANTIZE or DENSIFY of a computed tensor is not handled")
                self.constants[out] = array.astype(np.float32) if code == DEQUANTIZE else array
            elif code == CONCATENATION:
                self.convert_concatenation(op)
            elif code == DEPTH_TO_SPACE:
                # TFLite's order within a block is ONNX's DCR.
                block = scalar(op["options"], 0, N.Int32Flags)
                self.bind(out, self.node("DepthToSpace", [self.value(op["inputs"][0])], self.m.tensors[out]["name"],
                                         blocksize=block, mode="DCR"))
            elif code == CONV_2D:
                self.convert_conv(op, depthwise=False)
            elif code == DEPTHWISE_CONV_2D:
                self.convert_conv(op, depthwise=True)
            elif code == AVERAGE_POOL_2D:
                self.convert_pool(op, "AveragePool")
            elif code == MAX_POOL_2D:
                self.convert_pool(op, "MaxPool")
            elif code == PAD:
                self.convert_pad(op)
            elif code == RESHAPE:
                self.convert_reshape(op)
            elif code == ADD:
                self.convert_binary(op, "Add")
            elif code == MUL:
                self.convert_binary(op, "Mul")
            elif code == RELU:
                self.bind(out, self.node("Relu", [self.value(op["inputs"][0])], self.m.tensors[out]["name"]))
            elif code == RELU6:
                self.bind(out, self.relu6(self.value(op["inputs"][0]), self.m.tensors[out]["name"]))
            elif code == LOGISTIC:
                self.bind(out, self.node("Sigmoid", [self.value(op["inputs"][0])], self.m.tensors[out]["name"]))
            elif code == HARD_SWISH:
                self.convert_hard_swish(op)
            elif code == RESIZE_BILINEAR:
                self.convert_resize(op)
            elif code == CUSTOM and custom == "Convolution2DTransposeBias":
                self.convert_transpose_conv_bias(op)
            else:
                raise ConversionError(f"operator {custom or code} is not handled")

        outputs = []
        for index, name in zip(self.m.outputs, self.output_names):
            self.rename(self.names[index], name)
            outputs.append(helper.make_tensor_value_info(name, TensorProto.FLOAT, self.nchw_shape(index)))
        in_shape = self.nchw_shape(self.m.inputs[0])
        graph = helper.make_graph(
            self.nodes, "model",
            [helper.make_tensor_value_info(self.input_name, TensorProto.FLOAT, in_shape)],
            outputs, self.initializers)
        model = helper.make_model(graph, producer_name="quivenda-tflite-to-onnx",
                                  opset_imports=[helper.make_opsetid("", 13)])
        model.ir_version = 7
        onnx.checker.check_model(model)
        return model

    def rename(self, old, new):
        if old == new:
            return
        for node in self.nodes:
            node.input[:] = [new if n == old else n for n in node.input]
            node.output[:] = [new if n == old else n for n in node.output]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tflite")
    parser.add_argument("onnx")
    parser.add_argument("--input-name", default="image")
    parser.add_argument("--output-name", action="append", dest="output_names",
                        help="name of each output in order (default: one output called mask)")
    args = parser.parse_args()
    try:
        with open(args.tflite, "rb") as f:
            model = TfliteModel(f.read())
        converted = Converter(model, args.input_name, args.output_names or ["mask"]).convert()
    except ConversionError as error:
        print(f"tflite_to_onnx: {args.tflite}: {error}", file=sys.stderr)
        return 1
    onnx.save(converted, args.onnx)
    return 0


if __name__ == "__main__":
    sys.exit(main())
